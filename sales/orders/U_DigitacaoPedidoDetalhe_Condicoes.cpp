// The order detail's commercial terms: the category, price-table, payment-condition and charge-species
// lines with their lookups, the screen parts the category decides, the price ceiling of an item, the cut
// of a value to a number of decimal places and the freight charged to the client.

#include <QLocale>

#include "core/U_DataModule_Library.h"
#include "core/U_PesquisaGlobal5.h"
#include "core/U_Utilitarios.h"
#include "core/U_VELDA.h"
#include "platform/data/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Variants.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Graphics.h"
#include "sales/orders/U_DigitacaoPedido.h"
#include "sales/orders/U_DigitacaoPedidoDetalhe.h"
#include "sales/orders/U_DigitacaoPedidoDetalhe_Consulta.h"
#include "sales/orders/U_DigitacaoPedidoDetalheProduto.h"

namespace {

// Callers use this for checks where only the presence of a row matters, hence the constant "SELECT
// 1" in their statements. The result set is released as soon as its emptiness has been read.
bool existeLinha(const QString& sql, pedido_detalhe::Binds binds) {
    return !pedido_detalhe::abreConsulta(sql, binds)->IsEmpty();
}

// Shows the message and then leaves by exception, so nothing after a call runs, neither the rest
// of the calling method nor its last lines that set the "OK" flags. The checks below rely on this
// and carry no return of their own after a refusal.
[[noreturn]] void recusa(const QString& texto, ui::TMsgDlgType tipo) {
    ui::MessageDlg(texto, tipo, {ui::mbOK});
    rtl::Abort();
}

}  // namespace

// Resolves the typed condition code to its key and description, writes both into the order and
// then tests the key against the client's situation, the installments and the price table. The
// order matters: the checks use the resolved key, and the flag and screen updates at the end must
// come only after the last check. The condition lookup calls this method by hand after a choice.
void TF_DigitacaoPedidoDetalhe::DBEdit6Exit(ui::Component&) {
    if (!MainTable || !MainTable->Active()) return;
    const QString codigo = F("CODIGO_CONDICAO_PAGAMENTO")->AsString().trimmed();
    if (codigo.isEmpty()) {
        // An emptied code also empties what was derived from it, so that no old key stays behind a
        // blank line. The fields are written only while the record is being edited or inserted;
        // merely leaving the edit on a record being browsed changes nothing.
        if (EmEdicaoOuInsercao()) {
            F("DESCRICAO_CONDICAO_PAGAMENTO")->Clear();
            F("SEQUENCIAL_CONDICAO_PAGAMENTO")->Clear();
        }
        return;
    }
    data::Query condicao(&Data_Base());
    // The code is compared as text on both sides, so input that is not a number finds no row where
    // a numeric comparison would fail on the conversion.
    condicao.SQL().SetText(QStringLiteral("SELECT SEQUENCIAL_CONDICAO_PAGAMENTO, DESCRICAO FROM VELDA_VEN.CONDICAO_PAGAMENTO\n"
                                          " WHERE TO_CHAR(CODIGO_CONDICAO_PAGAMENTO) = :CODIGO"));
    condicao.ParamByName(QStringLiteral("CODIGO"))->SetAsString(codigo);
    condicao.Open();
    const bool existe = !condicao.IsEmpty();
    // A code "0" naming no condition is taken as no condition at all.
    if ((!existe && codigo == QLatin1String("0")) || !RegistroAlterado(MainTable)) return;
    // A code that names no condition, say "999", gives a null key here. Both fields are emptied,
    // and the first check below then finds nothing, because in SQL a comparison with null is never
    // true, so the code is refused.
    const QVariant chave = existe ? condicao.FieldByName(QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO"))->Value() : QVariant();
    F("DESCRICAO_CONDICAO_PAGAMENTO")->SetValue(existe ? condicao.FieldByName(QStringLiteral("DESCRICAO"))->Value() : QVariant());
    F("SEQUENCIAL_CONDICAO_PAGAMENTO")->SetValue(chave);
    // A row of CONDICAO_SITUACAO without a company holds for every company. For company 3, NVL
    // turns a null into 3 and 3 = 3 accepts the row, while a row of company 2 gives 2 = 3 and is
    // left out. The client takes part only through its situation, not by its own key.
    if (!existeLinha(QStringLiteral("SELECT 1 FROM VELDA_FIN.CONDICAO_SITUACAO S, VELDA_FIN.CLIENTE C\n"
                                    " WHERE S.SEQUENCIAL_CONDICAO_PAGAMENTO = :CONDICAO AND C.CODIGO_CLIENTE = :CLIENTE\n"
                                    "   AND S.SEQUENCIAL_SITUACAO_CLIENTE = C.SEQUENCIAL_SITUACAO_CLIENTE\n"
                                    "   AND NVL(S.CODIGO_EMPRESA, :EMPRESA) = :EMPRESA\n"
                                    "   AND EXISTS (SELECT 1 FROM VELDA_VEN.PARCELA_CONDICAO P\n"
                                    "                WHERE P.SEQUENCIAL_CONDICAO_PAGAMENTO = S.SEQUENCIAL_CONDICAO_PAGAMENTO)"),
                     {{"CONDICAO", chave}, {"CLIENTE", F("CODIGO_CLIENTE")->Value()}, {"EMPRESA", F("CODIGO_EMPRESA")->Value()}}))
        recusa(QStringLiteral("Esta Condição de Pagamento não é autorizada para este Cliente!"), ui::mtError);
    if (!existeLinha(QStringLiteral("SELECT 1 FROM VELDA_VEN.PARCELA_CONDICAO P, VELDA_VEN.CONDICAO_PAGAMENTO C\n"
                                    " WHERE P.SEQUENCIAL_CONDICAO_PAGAMENTO = C.SEQUENCIAL_CONDICAO_PAGAMENTO\n"
                                    "   AND TO_CHAR(C.CODIGO_CONDICAO_PAGAMENTO) = :CODIGO"),
                     {{"CODIGO", codigo}}))
        recusa(QStringLiteral("Esta Condição de Pagamento não possui parcelas cadastradas !"), ui::mtWarning);
    // The type of the price table decides how the condition is accepted: 'UN' takes any condition,
    // 'CA' needs a row linking table and condition, and 'CO' needs at least one item price under
    // that condition. An order with no price table matches no row and is refused too, so the table
    // has to be filled in first. tabelaAceitaCondicao states the same rule for the lookup; change
    // both together.
    if (!existeLinha(QStringLiteral("SELECT 1 FROM VELDA_VEN.TABELA_PRECO T\n"
                                    " WHERE T.NUMERO_TABELA = :TABELA\n"
                                    "   AND (T.TIPO = 'UN'\n"
                                    "        OR (T.TIPO = 'CA' AND EXISTS (SELECT 1 FROM VELDA_VEN.TABELA_PRECO_CONDICAO TC\n"
                                    "              WHERE TC.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO\n"
                                    "                AND TC.SEQUENCIAL_CONDICAO_PAGAMENTO = :CONDICAO))\n"
                                    "        OR (T.TIPO = 'CO' AND EXISTS (SELECT 1 FROM VELDA_VEN.ITEM_PRECO IP\n"
                                    "              WHERE IP.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO\n"
                                    "                AND IP.SEQUENCIAL_CONDICAO_PAGAMENTO = :CONDICAO)))"),
                     {{"TABELA", F("NUMERO_TABELA")->Value()}, {"CONDICAO", chave}}))
        recusa(QStringLiteral("Esta Condição de Pagamento não está cadastrada para a tabela de preço informada !"),
               ui::mtWarning);
    // Reached only when all the checks have passed, since recusa does not come back.
    CondicaoPagamento_OK = true;
    VerificaCabecalhoCompleto();
    Visualiza_Descontos();
    AtualizaSituacaoCliente();
}

// The condition can be changed only while the order has no items. An items query that is not open
// counts as having none, so the line stays open for a new order.
void TF_DigitacaoPedidoDetalhe::HabilitaCondicaoPagamento() {
    const bool semItens = !Q_Item_Pedido->Active() || Q_Item_Pedido->RecordCount() <= 0;
    Trava(DBEdit6, B_CondicaoPagamento, !semItens);
}

// Tests a unit price against two ceilings. The released price counts only once the normal maximum
// is exceeded: with maximo 10 and liberado 12, a price of 11.50 passes and 12.50 is stopped at the
// limit of 12. With liberado 0 the limit stays 10. Depending on the category and the calculation
// method, a price above the limit either gives a warning and goes on, or aborts the caller.
void TF_DigitacaoPedidoDetalhe::ValidaPrecoMaximo(double maximo, double liberado, double unitario) {
    AbreCategoria();
    // This member is refreshed on every call, before any of the early returns, so it reflects the
    // current category even when the price turns out to be acceptable. An unknown category counts
    // as needing no approval.
    necessitaAprovacao =
        !Q_Categoria->IsEmpty() && Q_Categoria->FieldByName(QStringLiteral("NECESSITA_APROVACAO"))->AsString().trimmed() ==
                                       QLatin1String("S");
    // Price and ceilings go through the same reduction to four decimal places before they are
    // compared, so 10.00001 against a maximum of 10 is not taken as an excess. Comparing the raw
    // doubles would stop prices over differences the message cannot even show.
    const double preco = ArredondaDecimais(4, unitario);
    if (unitario == 0 || preco <= ArredondaDecimais(4, maximo)) return;
    // The current item row is exempt from the ceiling when it carries a non-zero ID_CAMPANHA_FIFO.
    // FindField is used with a test because the items query may not have that column; a missing
    // column simply means no exemption.
    if (Q_Item_Pedido->Active())
        if (auto* fifo = Q_Item_Pedido->FindField(QStringLiteral("ID_CAMPANHA_FIFO")); fifo && fifo->AsFloat() != 0) return;
    const double limite = ArredondaDecimais(4, liberado > 0 ? liberado : maximo);
    if (preco <= limite) return;
    const QString texto = QStringLiteral("O valor máximo permitido é de ") + rtl::FloatToStrF(limite, rtl::TFloatFormat::ffCurrency, 12, 4);
    auto* lista = Lista();
    // Both conditions are needed to let the excess through: a category that needs approval and
    // METODO_O as the calculation method of the list form. Without a list form, or with another
    // method, the price is refused and the caller is aborted.
    if (necessitaAprovacao && lista && lista->vCalculoFaturamento == QLatin1String("METODO_O")) {
        ui::MessageDlg(texto + QStringLiteral(". O Pedido será enviado para Aprovação!"), ui::mtWarning, {ui::mbOK});
        return;
    }
    recusa(texto, ui::mtWarning);
}

// Checks the typed price table in two steps, first that its latest occurrence does not block it
// and then that it belongs to the client or the representative, and only then copies its data into
// the order. Everything is gathered into local values first, because a company that prices in a
// currency may replace the description, quantity type and variation before TabelaDefinida receives
// them once at the end.
void TF_DigitacaoPedidoDetalhe::DBEdit5Exit(ui::Component&) {
    if (!MainTable || !MainTable->Active()) return;
    const QVariant numero = F("NUMERO_TABELA")->Value();
    if (F("NUMERO_TABELA")->AsString().trimmed().isEmpty()) {
        if (EmEdicaoOuInsercao()) F("DESCRICAO_TABELA_PRECO")->Clear();
        return;
    }
    // Text that is not a number converts to 0, so it leaves here the same way as a typed zero. An
    // unchanged record is not checked again.
    if (numero.toDouble() == 0 || !RegistroAlterado(MainTable)) return;
    const bool descentralizada = Parametro(QStringLiteral("TABELA_PRECO_DESCENTRALIZADA")).toInt() == 1;
    const QVariant empresa = F("CODIGO_EMPRESA")->Value();
    // Unlike recusa, this puts the focus back on the table line, which has to happen before Abort
    // because nothing runs after it. The callers count on the exception: the reads of "tabela"
    // further down assume that a row was found.
    auto voltaAoEdit = [this](const QString& texto) {
        ui::MessageDlg(texto, ui::mtWarning, {ui::mbOK});
        FocaSePuder(DBEdit5);
        rtl::Abort();
    };
    data::Query ocorrencia(&Data_Base());
    // Sorted by date from the newest, so the first row is the table's present situation. A table
    // blocked with 'B' and later given another situation is accepted, and so is one with no
    // occurrence at all.
    ocorrencia.SQL().SetText(QStringLiteral(
        "SELECT O.SITUACAO FROM VELDA_VEN.OCORRENCIA_TABELA_PRECO O, VELDA_VEN.TABELA_PRECO T\n"
        " WHERE O.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO AND T.NUMERO_TABELA = :TABELA\n"
        " ORDER BY O.DATA DESC"));
    ocorrencia.ParamByName(QStringLiteral("TABELA"))->SetValue(numero);
    ocorrencia.Open();
    if (!ocorrencia.IsEmpty() && ocorrencia.Fields(0)->AsString().trimmed() == QLatin1String("B"))
        voltaAoEdit(QStringLiteral("Não é possível realizar esta operação com uma Tabela Bloqueada!"));
    // The :EMPRESA filter is in the statement only for decentralised tables, and the parameter is
    // set further down under the same test. Keep the two together: a parameter is found by name
    // only if the text contains it.
    const QString daEmpresa = descentralizada ? QStringLiteral(" AND T.CODIGO_EMPRESA = :EMPRESA") : QString();
    data::Query tabela(&Data_Base());
    // The client's own tables take precedence over the representative's. If the representative has
    // tables 5 and 7 and the client is linked to 5 alone, 7 is refused, because the NOT EXISTS
    // drops the representative's branch as soon as the client has any table. For a client with no
    // links both 5 and 7 are accepted. alimentaSqlTabelaPreco follows the same precedence when it
    // builds the list.
    tabela.SQL().SetText(
        QStringLiteral("SELECT T.NUMERO_TABELA, T.TIPO_PRECO, NVL(T.TIPO_QTDE_NEGOCIADA, 'I') TIPO_QTDE_NEGOCIADA,\n"
                       "       NVL(T.VARIACAO_UNIDADE_VENDIDA, 0) VARIACAO_UNIDADE_VENDIDA, T.DESCRICAO\n"
                       "  FROM VELDA_VEN.TABELA_PRECO T\n"
                       " WHERE T.NUMERO_TABELA = :TABELA") +
        daEmpresa +
        QStringLiteral("\n   AND ((EXISTS (SELECT 1 FROM VELDA_VEN.TABELA_PRECO_REPRESENTANTE R\n"
                       "                  WHERE R.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO\n"
                       "                    AND R.CODIGO_REPRESENTANTE = :REPRESENTANTE)\n"
                       "         AND NOT EXISTS (SELECT 1 FROM VELDA_FIN.CLIENTE_TABELA_PRECO CT WHERE CT.CODIGO_CLIENTE = :CLIENTE))\n"
                       "        OR EXISTS (SELECT 1 FROM VELDA_FIN.CLIENTE_TABELA_PRECO CT\n"
                       "                    WHERE CT.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO\n"
                       "                      AND CT.CODIGO_CLIENTE = :CLIENTE))"));
    tabela.ParamByName(QStringLiteral("TABELA"))->SetValue(numero);
    tabela.ParamByName(QStringLiteral("REPRESENTANTE"))->SetValue(F("CODIGO_REPRESENTANTE")->Value());
    tabela.ParamByName(QStringLiteral("CLIENTE"))->SetValue(F("CODIGO_CLIENTE")->Value());
    if (descentralizada) tabela.ParamByName(QStringLiteral("EMPRESA"))->SetValue(empresa);
    tabela.Open();
    if (tabela.IsEmpty()) voltaAoEdit(QStringLiteral("Essa Tabela de Preço não pertence ao Cliente ou ao Representante!"));
    F("TIPO_PRECO")->SetValue(tabela.FieldByName(QStringLiteral("TIPO_PRECO"))->Value());
    QString descricao = tabela.FieldByName(QStringLiteral("DESCRICAO"))->AsString();
    QString tipoQtde = tabela.FieldByName(QStringLiteral("TIPO_QTDE_NEGOCIADA"))->AsString();
    QVariant variacao = tabela.FieldByName(QStringLiteral("VARIACAO_UNIDADE_VENDIDA"))->Value();
    // Companies of country 5860 price in a currency: the table names its index.
    if (QString::number(v_codigo_pais_empresa, 'f', 0) == QLatin1String("5860")) {
        data::Query indice(&Data_Base());
        indice.SQL().SetText(QStringLiteral(
            "SELECT T.DESCRICAO, I.DESCRICAO DESCRICAO_INDICE, I.CODIGO_INDICE, NVL(T.TIPO_QTDE_NEGOCIADA, 'I') TIPO_QTDE,\n"
            "       NVL(T.VARIACAO_UNIDADE_VENDIDA, 0) VARIACAO\n"
            "  FROM VELDA_VEN.TABELA_PRECO T, VELDA_FIN.INDICE I\n"
            " WHERE T.NUMERO_TABELA = :TABELA AND T.CODIGO_EMPRESA = :EMPRESA AND I.CODIGO_INDICE = T.CODIGO_INDICE"));
        indice.ParamByName(QStringLiteral("TABELA"))->SetValue(numero);
        indice.ParamByName(QStringLiteral("EMPRESA"))->SetValue(empresa);
        indice.Open();
        // The member is assigned only for companies of this country, and 0 stands for a table
        // whose index was not found.
        IndiceMoedaPedido = indice.IsEmpty() ? 0 : indice.FieldByName(QStringLiteral("CODIGO_INDICE"))->AsFloat();
        // With an index the description shown joins both names, so a table "Varejo" with the index
        // "Euro" becomes "Varejo - Euro". Without one, the values read from the table above stay
        // as they are.
        if (!indice.IsEmpty()) {
            descricao = indice.FieldByName(QStringLiteral("DESCRICAO"))->AsString() + QStringLiteral(" - ") +
                        indice.FieldByName(QStringLiteral("DESCRICAO_INDICE"))->AsString();
            tipoQtde = indice.FieldByName(QStringLiteral("TIPO_QTDE"))->AsString();
            variacao = indice.FieldByName(QStringLiteral("VARIACAO"))->Value();
        }
    }
    TabelaDefinida(numero, descricao, tipoQtde, variacao);
    VerificaCabecalhoCompleto();
}


// Tells the caller whether the order may go on. When the company does not demand the client's
// order number, or the order has no items yet, it answers true without touching the closing flags.
// On failure it returns false and does not abort, so the caller has to act on the result.
bool TF_DigitacaoPedidoDetalhe::ValidaPedidoCliente() {
    const bool temItens = Q_Item_Pedido->Active() && Q_Item_Pedido->RecordCount() > 0;
    if (vExigeInfPedidoCompraXML != 1 || !temItens) return true;
    // A data-bound edit hands its text to the record when it loses the focus. If the user is still
    // in DBEdit12, the focus is moved on first, so that the field read below is up to date.
    if (ActiveControl() == DBEdit12) SelectNext(DBEdit12, true, true);
    const QString pedido = F("PEDIDO_CLIENTE")->AsString().trimmed();
    // "S/N" is treated like an empty field: it does not satisfy the demand for a number.
    if (!pedido.isEmpty() && pedido != QLatin1String("S/N")) {
        sair = true;
        permiteFechar = true;
        return true;
    }
    ui::MessageDlg(QStringLiteral("Atenção! É obrigatório informar o Pedido Cliente na aba entrega! Por Favor verifique!"),
                   ui::mtError, {ui::mbOK});
    // The saving state is taken back together with the two closing flags, so the form stays open
    // and the user can fill in the field.
    GravandoPedido = false;
    sair = false;
    permiteFechar = false;
    return false;
}

// ---- Lookups and exits of the four lines -----------------------------------------------------------------

namespace {

constexpr int VK_F3 = 114;

// The values of a lookup statement, only those it names (the dialog binds every value it is given).
ValoresPesquisa valoresDoSql(const QString& sql, pedido_detalhe::Binds binds) {
    ValoresPesquisa v;
    // The name is searched for as plain text after a colon, so a bind called CLIENTE would also be
    // found inside :CLIENTE_REMESSA. No parameter name in a lookup statement may therefore be the
    // beginning of another one.
    for (const auto& [nome, valor] : binds)
        if (sql.contains(QLatin1Char(':') + QLatin1String(nome))) v.emplace_back(QLatin1String(nome), valor);
    return v;
}

// Opens a statement whose set of parameters varies. The caller passes every value it might need
// and FindParam skips the names the text does not use, as with SqlCategorias, where the filter
// mode decides between client, representative or both. The text has to be set before the
// parameters are looked for, as they come from it. The caller owns the returned query.
std::unique_ptr<data::Query> abreComValores(const QString& sql, pedido_detalhe::Binds binds) {
    auto Q = std::make_unique<data::Query>(&Data_Base());
    Q->SQL().SetText(sql);
    for (const auto& [nome, valor] : binds)
        if (auto* p = Q->Params().FindParam(QLatin1String(nome))) p->SetValue(valor);
    Q->Open();
    return Q;
}

// Kinds of the charge species as the species lookup shows them.
const char* const kTiposEspecie =
    "DECODE(EC.TIPO, 'CO', 'Cobrança', 'CA', 'Carteira', 'CH', 'Cheque-Pré', 'AV', 'À Vista', "
    "'CT', 'Cartão de Crédito', EC.TIPO)";

// The price table's acceptance of a condition (:CONDICAO_ALIAS stands for the condition's key column).
QString tabelaAceitaCondicao(const QString& condicao) {
    // Each %1 is replaced by the text passed in, which becomes part of the SQL: pass a column of
    // the surrounding statement, never a value. The surrounding statement must not reuse the
    // aliases TP, TPC and IP for that column, and it has to bind :TABELA.
    return QStringLiteral(
               "(EXISTS (SELECT 1 FROM VELDA_VEN.TABELA_PRECO TP, VELDA_VEN.TABELA_PRECO_CONDICAO TPC\n"
               "          WHERE TP.NUMERO_TABELA = :TABELA AND TP.TIPO = 'CA'\n"
               "            AND TPC.SEQUENCIAL_TABELA_PRECO = TP.SEQUENCIAL_TABELA_PRECO\n"
               "            AND TPC.SEQUENCIAL_CONDICAO_PAGAMENTO = %1)\n"
               "  OR EXISTS (SELECT 1 FROM VELDA_VEN.TABELA_PRECO TP, VELDA_VEN.ITEM_PRECO IP\n"
               "              WHERE TP.NUMERO_TABELA = :TABELA AND TP.TIPO = 'CO'\n"
               "                AND IP.SEQUENCIAL_TABELA_PRECO = TP.SEQUENCIAL_TABELA_PRECO\n"
               "                AND IP.SEQUENCIAL_CONDICAO_PAGAMENTO = %1)\n"
               "  OR EXISTS (SELECT 1 FROM VELDA_VEN.TABELA_PRECO TP WHERE TP.NUMERO_TABELA = :TABELA AND TP.TIPO = 'UN'))")
        .arg(condicao);
}

}  // namespace

// Gives the code edits F3 as a shortcut for their lookup button. The test of Enabled matters
// because a locked line is marked by its disabled button, as DBEdit3Exit does with the charge
// species; F3 must not get round that.
void TF_DigitacaoPedidoDetalhe::BotaoDaPesquisa(ui::Control*, ui::SpeedButton* botao, int key) {
    if (key == VK_F3 && botao->Enabled()) botao->Click();
}

// A value chosen in a line's lookup goes into the order as if typed; false when nothing was chosen.
bool TF_DigitacaoPedidoDetalhe::AceitaEscolha(const QVariant& valor, const char* campo) {
    // An empty value means the lookup was closed without a choice, and the order is left
    // untouched. Edit is called only when the record is not being edited or inserted yet, so an
    // insertion under way continues. Setting the field from code does not leave the edit, which is
    // why callers run the line's exit method themselves when this returns true.
    if (pedido_detalhe::vazio(valor)) return false;
    if (!EmEdicaoOuInsercao()) MainTable->Edit();
    F(campo)->SetValue(valor);
    return true;
}

// The categories of the company's filter mode: 0 the representative's, 1 the client's, 2 and 3 both
// (the representative's first in 2, the client's in 3). The check of a typed category keeps to it and
// does not ask for the company's permission.
QString TF_DigitacaoPedidoDetalhe::SqlCategorias(bool soUma, bool comPermissao) const {
    // A mode outside 0 to 3, for example 7 or -1, is treated as 0, the representative's
    // categories.
    const int modo = vFiltroCategoriaVenda >= 0 && vFiltroCategoriaVenda <= 3 ? vFiltroCategoriaVenda : 0;
    const bool ambos = modo >= 2;
    // Builds the SELECT for one side, client or representative. In the modes with both sides the
    // two results are joined by UNION, so each branch must give the same columns in the same
    // order. The ORDER BY clauses below refer to columns by position: 3 is the default mark, 4 the
    // side and 5 the general default. Any new column has to go after these, as
    // FATURAMENTO_PRODUTO_FALTA does.
    auto ramo = [&](bool doCliente) {
        const QString x = doCliente ? QStringLiteral("CPC") : QStringLiteral("CPR");
        QString s = QStringLiteral("SELECT CP.SEQUENCIAL_CATEGORIA_PEDIDO \"Código\", CP.DESCRICAO \"Descrição\", NVL(") + x +
                    QStringLiteral(".CATEGORIA_DEFAULT, 0) \"Padrão\"");
        if (ambos)
            s += (doCliente ? QStringLiteral(", 'C' TIPO") : QStringLiteral(", 'R' TIPO")) +
                 QStringLiteral(", NVL(CP.CATEGORIA_DEFAULT, 0) \"Principal\"");
        if (soUma) s += QStringLiteral(", NVL(CP.FATURAMENTO_PRODUTO_FALTA, 0) FATURAMENTO_PRODUTO_FALTA");
        s += doCliente ? QStringLiteral("\n  FROM VELDA_VEN.CATEGORIA_PEDIDO CP, VELDA_VEN.CATEGORIA_PEDIDO_CLIENTE CPC\n"
                                        " WHERE CPC.SEQUENCIAL_CATEGORIA_PEDIDO = CP.SEQUENCIAL_CATEGORIA_PEDIDO\n"
                                        "   AND CPC.CODIGO_CLIENTE = :CLIENTE\n")
                       : QStringLiteral("\n  FROM VELDA_VEN.CATEGORIA_PEDIDO CP, VELDA_VEN.CATEGORIA_PEDIDO_REPRESENTANTE CPR\n"
                                        " WHERE CPR.SEQUENCIAL_CATEGORIA_PEDIDO = CP.SEQUENCIAL_CATEGORIA_PEDIDO\n"
                                        "   AND CPR.CODIGO_REPRESENTANTE = :REPRESENTANTE\n");
        s += QStringLiteral("   AND CP.ATIVA = 1\n");
        if (comPermissao)
            s += QStringLiteral("   AND (NVL(CP.PERMISSAO_EMPRESA, 0) = 0 OR EXISTS (SELECT 1 FROM VELDA_VEN.CATEGORIA_PEDIDO_EMPRESA CE\n"
                                "         WHERE CE.SEQUENCIAL_CATEGORIA_PEDIDO = CP.SEQUENCIAL_CATEGORIA_PEDIDO\n"
                                "           AND CE.CODIGO_EMPRESA = :EMPRESA))\n");
        // Despite its name, :PEDIDO receives the key of the category being checked, not an order
        // number.
        if (soUma) s += QStringLiteral("   AND CP.SEQUENCIAL_CATEGORIA_PEDIDO = :PEDIDO\n");
        return s;
    };
    switch (modo) {
        case 1:
            return ramo(true) + QStringLiteral(" ORDER BY 3 DESC, NVL(CP.CATEGORIA_DEFAULT, 0) DESC");
        case 2:
            // Column 4 holds 'R' or 'C', so descending order puts the representative's categories
            // first; mode 3 differs only in sorting it ascending. A category linked to both sides
            // appears twice, since the differing letter keeps UNION from merging the rows.
            return ramo(false) + QStringLiteral(" UNION\n") + ramo(true) + QStringLiteral(" ORDER BY 4 DESC, 3 DESC, 5 DESC");
        case 3:
            return ramo(false) + QStringLiteral(" UNION\n") + ramo(true) + QStringLiteral(" ORDER BY 4 ASC, 3 DESC, 5 DESC");
        default:
            return ramo(false) + QStringLiteral(" ORDER BY 3 DESC, NVL(CP.CATEGORIA_DEFAULT, 0) DESC");
    }
}

// The list asks for the company's permission as well, which the check in DBEdit3Exit does not. The
// statement names the client, the representative or both depending on the filter mode, so
// valoresDoSql picks the values that fit it.
void TF_DigitacaoPedidoDetalhe::B_CategoriaClick(ui::Component&) {
    FocaSePuder(DBEdit3);
    const QString sql = SqlCategorias(false, true);
    QVariant codigo;
    F_PesquisaGlobal5->Open(sql,
                            valoresDoSql(sql, {{"REPRESENTANTE", F("CODIGO_REPRESENTANTE")->Value()},
                                               {"CLIENTE", F("CODIGO_CLIENTE")->Value()},
                                               {"EMPRESA", F("CODIGO_EMPRESA")->Value()}}),
                            1, codigo, QString(), pgWordSearch, 3, 2);
    if (AceitaEscolha(codigo, "SEQUENCIAL_CATEGORIA_PEDIDO")) DBEdit3Exit(*DBEdit3);
}

void TF_DigitacaoPedidoDetalhe::DBEdit3KeyDown(ui::Control& sender, int& key, ui::TShiftState) {
    BotaoDaPesquisa(&sender, B_Categoria, key);
}

// An open query keeps its old rows when a parameter changes, so it is closed, given the current
// category and opened again. Q_Categoria is shared by several methods here, and each of them calls
// this before reading it instead of trusting what an earlier one left.
void TF_DigitacaoPedidoDetalhe::AbreCategoria() {
    Q_Categoria->Close();
    Q_Categoria->ParamByName(QStringLiteral("CATEGORIA"))->SetValue(F("SEQUENCIAL_CATEGORIA_PEDIDO")->Value());
    Q_Categoria->Open();
}

// For a changed record it sets up the tabs, checks that the category may be used with this client
// or representative, and decides whether a return note is needed. The reserved number panel and
// the header height are brought up to date even when nothing changed. Last, if the company is set
// up for it, the charge species is derived from the category and the condition.
void TF_DigitacaoPedidoDetalhe::DBEdit3Exit(ui::Component&) {
    if (!MainTable || !MainTable->Active()) return;
    if (DBEdit3->Text().trimmed().isEmpty() || pedido_detalhe::vazio(F("SEQUENCIAL_CATEGORIA_PEDIDO")->Value())) {
        if (EmEdicaoOuInsercao()) F("DESCRICAO_CATEGORIA")->Clear();
        return;
    }
    if (F("SEQUENCIAL_CATEGORIA_PEDIDO")->AsFloat() != 0 && RegistroAlterado(MainTable)) {
        ConfiguraAbasCategoria();
        F("DESCRICAO_CATEGORIA")
            ->SetValue(BuscaValorCampo(QStringLiteral("VELDA_VEN.CATEGORIA_PEDIDO"), QStringLiteral("DESCRICAO"),
                                       QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"),
                                       F("SEQUENCIAL_CATEGORIA_PEDIDO")->Value(), QStringLiteral("ativa = 1")));
        // In the modes that join client and representative this can return two rows for one
        // category. That does no harm: only the presence of a row and a column of the category
        // itself are read, and that column is equal in both.
        auto Q = abreComValores(SqlCategorias(true, false), {{"REPRESENTANTE", F("CODIGO_REPRESENTANTE")->Value()},
                                                             {"CLIENTE", F("CODIGO_CLIENTE")->Value()},
                                                             {"PEDIDO", F("SEQUENCIAL_CATEGORIA_PEDIDO")->Value()}});
        Categoria_OK = !Q->IsEmpty();
        AtualizaSituacaoCliente();
        const bool faltaProduto = !Q->IsEmpty() && Q->FieldByName(QStringLiteral("FATURAMENTO_PRODUTO_FALTA"))->AsInteger() == 1;
        // A category with FATURAMENTO_PRODUTO_FALTA = 1 shows the return note panel and holds the
        // flag at false until the note is dealt with. For every other category, and for one not
        // found, the note is erased and counts as settled, so a note typed under an earlier
        // category does not stay in the order.
        if (!faltaProduto) {
            F("NOTA_DEVOLUCAO")->Clear();
            pnlNotaDevolucao->SetVisible(false);
            NotaDevolucao_Ok = true;
        } else {
            pnlNotaDevolucao->SetVisible(true);
            NotaDevolucao_Ok = false;
        }
        if (!Categoria_OK) {
            // These two calls are repeated here because the Abort below skips the ones at the end
            // of the method. Without them the panels just shown or hidden would not be reflected
            // in the header height.
            ConfiguraNumeroReservado();
            AjustaAlturaCabecalho();
            ui::MessageDlg(QStringLiteral("Categoria não localizada! Verifique se a Categoria pertence a este Cliente ou "
                                          "Representante, ou se está ativa!"),
                           ui::mtWarning, {ui::mbOK});
            FocaSePuder(DBEdit3);
            rtl::Abort();
        }
        AbreCategoria();
        gbSituacaoClienteSefaz->SetVisible(ativaConsultaSEFAZ(F("SEQUENCIAL_CATEGORIA_PEDIDO")->AsFloat()));
        VerificaCabecalhoCompleto();
    }
    // The height comes after everything that can show or hide a panel, since it is worked out from
    // what is visible at that moment.
    ConfiguraNumeroReservado();
    AjustaAlturaCabecalho();
    if (Parametro(QStringLiteral("BUSCA_ESPECIE_COBRANCA_VENDA")).toInt() == 1 && RegistroAlterado(MainTable)) {
        bool numero = false;
        // Text that is not a number is passed on as category 0.
        const double categoria = DBEdit3->Text().trimmed().toDouble(&numero);
        const double especie = buscaEspecieCobrancaPadrao(F("SEQUENCIAL_CONDICAO_PAGAMENTO")->AsFloat(), numero ? categoria : 0,
                                                          F("CODIGO_CLIENTE")->AsFloat(), F("CODIGO_EMPRESA")->AsFloat());
        F("ID_ESPECIE_COBRANCA")->SetValue(especie);
        F("DESCRICAO_ESPECIE_COBRANCA")
            ->SetValue(BuscaValorCampo(QStringLiteral("VELDA_FIN.ESPECIE_COBRANCA"), QStringLiteral("DESCRICAO"),
                                       QStringLiteral("ID_ESPECIE_COBRANCA"), especie));
        // A species found by the system is not to be changed by hand: the edit becomes read-only,
        // and disabling the button also stops F3, which goes through BotaoDaPesquisa.
        DBEdit11->SetReadOnly(true);
        B_EspeciePagamento->SetEnabled(false);
    }
}

// Shows or hides the export and remittance tabs according to the category. Hiding a tab also
// clears the order data entered on it, so that nothing invisible to the user stays in the order.
void TF_DigitacaoPedidoDetalhe::ConfiguraAbasCategoria() {
    AbreCategoria();
    auto limpaPorto = [this] {
        Tab_Exp->SetTabVisible(false);
        // The port is cleared only if it holds a value and the record is being edited, so browsing
        // through orders never writes to them.
        if (EmEdicaoOuInsercao() && !F("SEQUENCIAL_PORTO")->IsNull()) F("SEQUENCIAL_PORTO")->Clear();
    };
    // The export tab is shown for a category with sub-operation 'EXP' or for a client whose state
    // is 'EX'; either one is enough. Without a category it is hidden, even for an 'EX' client.
    const bool achou = !Q_Categoria->IsEmpty();
    if (!achou) {
        limpaPorto();
    } else if (Q_Categoria->FieldByName(QStringLiteral("SUB_OPERACAO"))->AsString().trimmed() != QLatin1String("EXP") &&
               vUf_Cliente != QLatin1String("EX")) {
        limpaPorto();
    } else {
        Tab_Exp->SetTabVisible(true);
    }
    if (!achou || Q_Categoria->FieldByName(QStringLiteral("GERAR_NOTA_REMESSA"))->AsInteger() != 1) {
        Tab_Remessa->SetTabVisible(false);
        tabRemessaContaOrdemPanelSituacaoSEFAZ->SetVisible(false);
        if (EmEdicaoOuInsercao() && !F("CODIGO_CLIENTE_REMESSA")->IsNull()) F("CODIGO_CLIENTE_REMESSA")->Clear();
        if (auto* lista = Lista()) {
            auto* obs = lista->Q_Observacoes;
            // The order of these tests matters: the dataset must be open before it is asked for
            // rows, and must have a row before the field is read. An observation that is already
            // blank does not put the dataset into edit.
            if (obs->Active() && !obs->IsEmpty() &&
                !obs->FieldByName(QStringLiteral("OBSERVACAO_NOTA_REMESSA"))->AsString().trimmed().isEmpty()) {
                if (obs->State() != data::dsEdit && obs->State() != data::dsInsert) obs->Edit();
                obs->FieldByName(QStringLiteral("OBSERVACAO_NOTA_REMESSA"))->Clear();
            }
        }
    } else {
        Tab_Remessa->SetTabVisible(true);
        // The panel appears only if a remittance client is filled in and that client has a
        // matching row in the block history. With no client the first test already fails and the
        // query is not run.
        tabRemessaContaOrdemPanelSituacaoSEFAZ->SetVisible(
            !F("CODIGO_CLIENTE_REMESSA")->IsNull() &&
            !pedido_detalhe::abreConsulta(QStringLiteral("SELECT 1 FROM VELDA_FIN.HISTORICO_BLOQUEIO_CLIENTE\n"
                                                         " WHERE CODIGO_CLIENTE = :CLIENTE AND TIPO_MOTIVO = 7"),
                                          {{"CLIENTE", F("CODIGO_CLIENTE_REMESSA")->Value()}})
                 ->IsEmpty());
    }
}

// Outside country 5860 it returns at once and leaves the panel as it was. An unset configuration
// becomes an empty text and also ends here. Inside that country the panel follows the category's
// mark, and is hidden when there is no category.
void TF_DigitacaoPedidoDetalhe::ConfiguraNumeroReservado() {
    if (rtl::VarToStr(LeConfiguracao(QStringLiteral("CODIGO_PAIS_EMPRESA"))).trimmed() != QLatin1String("5860")) return;
    AbreCategoria();
    pnlNumeroReservado->SetVisible(!Q_Categoria->IsEmpty() &&
                                   Q_Categoria->FieldByName(QStringLiteral("UTILIZA_NUMERACAO_NF_RESERVADA"))->AsInteger() == 1);
}

// Works out the header height from the panels visible at this moment, so it has to run after any
// change of visibility. The commercial terms panel is sized first because its new height is part
// of the second sum.
void TF_DigitacaoPedidoDetalhe::AjustaAlturaCabecalho() {
    int linhas = 0;
    for (ui::Control* c : {static_cast<ui::Control*>(Panel4), static_cast<ui::Control*>(pnlNotaDevolucao),
                           static_cast<ui::Control*>(pnlDataEntrega)})
        if (c->Visible()) linhas += c->Height();
    // The SEFAZ group needs at least 170 beside the lines. With Panel4 at 100 and the return note
    // at 30 the sum of 130 is raised to 170; a sum of 190 would stay.
    if (gbSituacaoClienteSefaz->Visible()) linhas = std::max(linhas, 170);
    pnlCondicoesComerciais->SetHeight(linhas);
    int cabecalho = 0;
    for (ui::Control* c : {static_cast<ui::Control*>(Panel_EquipeVenda), static_cast<ui::Control*>(Panel_Agente),
                           static_cast<ui::Control*>(Panel_Cliente), static_cast<ui::Control*>(Panel_Secao),
                           static_cast<ui::Control*>(pnlCondicoesComerciais)})
        if (c->Visible()) cabecalho += c->Height();
    // The client's situation beside the lines is never cut.
    const int situacao = gbSituacaoCliente->Top() + gbSituacaoCliente->Height() +
                         (gbSituacaoClienteSefaz->Visible() ? gbSituacaoClienteSefaz->Height() : 0) + 4;
    // The larger of the two heights wins: lines adding up to 260 beside a situation block of 8 +
    // 200 + 60 + 4 = 272 give 272. If the parent is not a control the cast gives null and the
    // height is left alone.
    if (auto* topo = dynamic_cast<ui::Control*>(Panel_AgenteCliente->Parent())) topo->SetHeight(std::max(cabecalho, situacao));
}

// ---- Price table --------------------------------------------------------------------------------------

QString TF_DigitacaoPedidoDetalhe::alimentaSqlTabelaPreco(const QString& pTipo) {
    // Returns the statement for the price tables on offer, not the rows. If the client has tables
    // of its own, found by running the statement once, only those are listed; otherwise the
    // representative's are. The parameters differ between the two, :CLIENTE against :REPRESENTANTE
    // and perhaps :EMPRESA, so callers must bind by what the returned text names.
    const QString doCliente = QStringLiteral(
        "SELECT T.DESCRICAO \"Descrição\", T.NUMERO_TABELA \"Número\", T.DESCRICAO, T.SEQUENCIAL_TABELA_PRECO,\n"
        "       T.NUMERO_TABELA, T.VARIACAO_UNIDADE_VENDIDA, T.TIPO_QTDE_NEGOCIADA\n"
        "  FROM VELDA_VEN.TABELA_PRECO T, VELDA_FIN.CLIENTE_TABELA_PRECO CT\n"
        " WHERE CT.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO AND CT.CODIGO_CLIENTE = :CLIENTE\n"
        " ORDER BY T.NUMERO_TABELA");
    if (!pedido_detalhe::abreConsulta(doCliente, {{"CLIENTE", F("CODIGO_CLIENTE")->Value()}})->IsEmpty()) return doCliente;
    // pTipo matters only for the representative's tables: "L" gives the two columns with display
    // titles, anything else the plain names along with the key and quantity columns. The client's
    // statement above carries both sets in one.
    const QString colunas = pTipo == QLatin1String("L")
                                ? QStringLiteral("SELECT T.DESCRICAO \"Descrição\", T.NUMERO_TABELA \"Número\"\n")
                                : QStringLiteral("SELECT T.DESCRICAO, T.NUMERO_TABELA, T.SEQUENCIAL_TABELA_PRECO,\n"
                                                 "       T.VARIACAO_UNIDADE_VENDIDA, T.TIPO_QTDE_NEGOCIADA\n");
    // A null CANCELADO counts as not cancelled. Without the NVL, comparing null with 1 would not
    // be true and such tables would vanish from the list.
    QString sql = colunas + QStringLiteral("  FROM VELDA_VEN.TABELA_PRECO T, VELDA_VEN.TABELA_PRECO_REPRESENTANTE TR\n"
                                           " WHERE TR.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO\n"
                                           "   AND TR.CODIGO_REPRESENTANTE = :REPRESENTANTE AND NVL(T.CANCELADO, 0) <> 1\n");
    if (Parametro(QStringLiteral("TABELA_PRECO_DESCENTRALIZADA")).toInt() == 1)
        sql += QStringLiteral("   AND T.CODIGO_EMPRESA = :EMPRESA\n");
    return sql + QStringLiteral(" ORDER BY T.NUMERO_TABELA");
}

void TF_DigitacaoPedidoDetalhe::B_TabelaPrecoClick(ui::Component&) {
    FocaSePuder(DBEdit5);
    const QString sql = alimentaSqlTabelaPreco(QStringLiteral("L"));
    QVariant numero;
    F_PesquisaGlobal5->Open(sql,
                            valoresDoSql(sql, {{"CLIENTE", F("CODIGO_CLIENTE")->Value()},
                                               {"REPRESENTANTE", F("CODIGO_REPRESENTANTE")->Value()},
                                               {"EMPRESA", F("CODIGO_EMPRESA")->Value()}}),
                            2, numero, QString(), pgWordSearch, 3, 1);
    // The exit method runs the full check on the chosen number, so a table that is blocked is
    // still refused after being picked from the list.
    if (AceitaEscolha(numero, "NUMERO_TABELA")) DBEdit5Exit(*DBEdit5);
}

void TF_DigitacaoPedidoDetalhe::DBEdit5KeyDown(ui::Control& sender, int& key, ui::TShiftState) {
    BotaoDaPesquisa(&sender, B_TabelaPreco, key);
}

// ---- Payment condition ------------------------------------------------------------------------------------

void TF_DigitacaoPedidoDetalhe::B_CondicaoPagamentoClick(ui::Component&) {
    FocaSePuder(DBEdit6);
    // Offers only conditions that meet the rules DBEdit6Exit checks afterwards: client situation,
    // company, installments and price table. Change them in both places, or the list will offer
    // codes the check refuses. DISTINCT is needed because one condition can match twice, once
    // through a row of the company and once through a row without a company.
    const QString sql =
        QStringLiteral("SELECT DISTINCT P.DESCRICAO \"Descrição\", P.CODIGO_CONDICAO_PAGAMENTO \"Código\"\n"
                       "  FROM VELDA_VEN.CONDICAO_PAGAMENTO P, VELDA_FIN.CONDICAO_SITUACAO S, VELDA_FIN.CLIENTE C\n"
                       " WHERE S.SEQUENCIAL_CONDICAO_PAGAMENTO = P.SEQUENCIAL_CONDICAO_PAGAMENTO\n"
                       "   AND C.SEQUENCIAL_SITUACAO_CLIENTE = S.SEQUENCIAL_SITUACAO_CLIENTE AND C.CODIGO_CLIENTE = :CLIENTE\n"
                       "   AND EXISTS (SELECT 1 FROM VELDA_VEN.PARCELA_CONDICAO PC\n"
                       "                WHERE PC.SEQUENCIAL_CONDICAO_PAGAMENTO = P.SEQUENCIAL_CONDICAO_PAGAMENTO)\n"
                       "   AND NVL(S.CODIGO_EMPRESA, :EMPRESA) = :EMPRESA\n"
                       "   AND ") +
        tabelaAceitaCondicao(QStringLiteral("P.SEQUENCIAL_CONDICAO_PAGAMENTO"));
    QVariant codigo;
    F_PesquisaGlobal5->Open(sql,
                            {{QStringLiteral("CLIENTE"), F("CODIGO_CLIENTE")->Value()},
                             {QStringLiteral("EMPRESA"), F("CODIGO_EMPRESA")->Value()},
                             {QStringLiteral("TABELA"), F("NUMERO_TABELA")->Value()}},
                            2, codigo, QString(), pgWordSearch, 3, 1);
    if (AceitaEscolha(codigo, "CODIGO_CONDICAO_PAGAMENTO")) DBEdit6Exit(*DBEdit6);
}

void TF_DigitacaoPedidoDetalhe::DBEdit6KeyDown(ui::Control& sender, int& key, ui::TShiftState) {
    BotaoDaPesquisa(&sender, B_CondicaoPagamento, key);
}

// ---- Charge species ---------------------------------------------------------------------------------------

void TF_DigitacaoPedidoDetalhe::B_EspeciePagamentoClick(ui::Component&) {
    // The lookup exists only for companies that choose the species by hand; with any other value
    // of the parameter the click does nothing.
    if (Parametro(QStringLiteral("BUSCA_ESPECIE_COBRANCA_VENDA")).toInt() != 0) return;
    FocaSePuder(DBEdit11);
    const bool doCliente = especie_pagamento_cliente != 0;
    // Both variants call the link table X and its owner :DONO, so the same statement serves the
    // client's and the representative's species and only the value bound below differs. The
    // package function then keeps just the species allowed for the order's payment condition.
    const QString sql =
        QStringLiteral("SELECT DISTINCT EC.DESCRICAO \"Descrição\", EC.ID_ESPECIE_COBRANCA \"Código\", ") +
        QString::fromUtf8(kTiposEspecie) + QStringLiteral(" \"Tipo\"\n  FROM VELDA_FIN.ESPECIE_COBRANCA EC, ") +
        (doCliente ? QStringLiteral("VELDA_FIN.ESPECIE_COBRANCA_CLIENTE X\n WHERE X.CODIGO_CLIENTE = :DONO\n")
                   : QStringLiteral("VELDA_FIN.ESPECIE_COBRANCA_REPRES X\n WHERE X.CODIGO_REPRESENTANTE = :DONO\n")) +
        QStringLiteral("   AND X.ID_ESPECIE_COBRANCA = EC.ID_ESPECIE_COBRANCA\n"
                       "   AND VELDA_FIN.PKG_ESPECIE_COBRANCA.ESPECIE_COBRANCA_PERMITIDA(EC.ID_ESPECIE_COBRANCA, :CONDICAO) = 1");
    const QVariant dono = doCliente ? F("CODIGO_CLIENTE")->Value() : F("CODIGO_REPRESENTANTE")->Value();
    const QVariant condicao = F("SEQUENCIAL_CONDICAO_PAGAMENTO")->Value();
    // The statement is run once beforehand so that the user gets an explanation naming the side
    // concerned instead of an empty list.
    if (pedido_detalhe::abreConsulta(sql, {{"DONO", dono}, {"CONDICAO", condicao}})->IsEmpty()) {
        ui::MessageDlg(doCliente ? QStringLiteral("As Espécies de Cobrança permitidas neste Cliente não estão cadastradas na "
                                                  "Condição, verifique!")
                                 : QStringLiteral("As Espécies de Cobrança permitidas neste Representante não estão "
                                                  "cadastradas na Condição, verifique!"),
                       ui::mtWarning, {ui::mbOK});
        FocaSePuder(DBEdit11);
        return;
    }
    QVariant codigo;
    F_PesquisaGlobal5->Open(sql, {{QStringLiteral("DONO"), dono}, {QStringLiteral("CONDICAO"), condicao}}, 2, codigo,
                            QString(), pgWordSearch, 3, 1);
    if (AceitaEscolha(codigo, "ID_ESPECIE_COBRANCA")) DBEdit11Exit(*DBEdit11);
}

void TF_DigitacaoPedidoDetalhe::DBEdit11KeyDown(ui::Control& sender, int& key, ui::TShiftState) {
    BotaoDaPesquisa(&sender, B_EspeciePagamento, key);
}

// Checks the species first against the payment condition and then, where species are chosen by
// hand, against the client's or the representative's list. Only after both does it set the flag
// and arrange the card panel. A refusal leaves by exception, so the flag is not set for a species
// that failed.
void TF_DigitacaoPedidoDetalhe::DBEdit11Exit(ui::Component&) {
    if (!MainTable || !MainTable->Active()) return;
    if (DBEdit11->Text().trimmed().isEmpty() || pedido_detalhe::vazio(F("ID_ESPECIE_COBRANCA")->Value())) {
        if (EmEdicaoOuInsercao())
            for (const char* c : {"DESCRICAO_ESPECIE_COBRANCA", "TIPO_ESPECIE_COBRANCA", "DESCR_VALOR_MIN_PARCELA"}) F(c)->Clear();
        return;
    }
    if (F("ID_ESPECIE_COBRANCA")->AsFloat() == 0 || !RegistroAlterado(MainTable)) return;
    const QVariant especie = F("ID_ESPECIE_COBRANCA")->Value();
    // The check against the condition needs a condition, so without one the whole block is
    // skipped, including the copying of the species' data by DefineEspecie.
    if (F("SEQUENCIAL_CONDICAO_PAGAMENTO")->AsFloat() > 0) {
        auto E = pedido_detalhe::abreConsulta(
            QStringLiteral("SELECT DESCRICAO, TIPO, VALIDA_MINIMO_PARCELAS, VALOR_MINIMO_PARCELA FROM VELDA_FIN.ESPECIE_COBRANCA\n"
                           " WHERE ID_ESPECIE_COBRANCA = :ESPECIE\n"
                           "   AND VELDA_FIN.PKG_ESPECIE_COBRANCA.ESPECIE_COBRANCA_PERMITIDA(ID_ESPECIE_COBRANCA, :CONDICAO) = 1"),
            {{"ESPECIE", especie}, {"CONDICAO", F("SEQUENCIAL_CONDICAO_PAGAMENTO")->Value()}});
        // The description and minimum installment text are emptied before the message, as recusa
        // does not return and they would otherwise still describe the former species.
        if (E->IsEmpty()) {
            F("DESCRICAO_ESPECIE_COBRANCA")->Clear();
            F("DESCR_VALOR_MIN_PARCELA")->Clear();
            recusa(QStringLiteral("Essa Espécie Cobrança não localizada ou não permitida para a Condição de Pagamento!"),
                   ui::mtWarning);
        }
        DefineEspecie(especie, E->FieldByName(QStringLiteral("DESCRICAO"))->AsString(),
                      E->FieldByName(QStringLiteral("TIPO"))->AsString(),
                      E->FieldByName(QStringLiteral("VALIDA_MINIMO_PARCELAS"))->AsString().trimmed() == QLatin1String("1") ? 1 : 0,
                      E->FieldByName(QStringLiteral("VALOR_MINIMO_PARCELA"))->Value());
    }
    // A client with species of its own is held to that list, and the representative's is then not
    // consulted at all; only other clients fall back on the representative's. With another
    // parameter value neither list is checked.
    if (Parametro(QStringLiteral("BUSCA_ESPECIE_COBRANCA_VENDA")).toInt() == 0) {
        if (ClienteComEspeciesProprias()) {
            if (!existeLinha(QStringLiteral("SELECT 1 FROM VELDA_FIN.ESPECIE_COBRANCA_CLIENTE\n"
                                            " WHERE CODIGO_CLIENTE = :CLIENTE AND ID_ESPECIE_COBRANCA = :ESPECIE"),
                             {{"CLIENTE", F("CODIGO_CLIENTE")->Value()}, {"ESPECIE", especie}}))
                recusa(QStringLiteral("Essa Espécie Cobrança não é autorizada para este Cliente!"), ui::mtWarning);
        } else if (!existeLinha(QStringLiteral("SELECT 1 FROM VELDA_FIN.ESPECIE_COBRANCA_REPRES\n"
                                               " WHERE CODIGO_REPRESENTANTE = :REPRESENTANTE AND ID_ESPECIE_COBRANCA = :ESPECIE"),
                                {{"REPRESENTANTE", F("CODIGO_REPRESENTANTE")->Value()}, {"ESPECIE", especie}})) {
            recusa(QStringLiteral("Essa Espécie Cobrança não é deste Representante!"), ui::mtWarning);
        }
    }
    EspeciePagamento_OK = true;
    // The kind is read from the order and not from the query above, which may have been skipped.
    // 'CT' is the credit card kind, as in kTiposEspecie.
    const bool cartao = F("TIPO_ESPECIE_COBRANCA")->AsString().trimmed() == QLatin1String("CT");
    pnlSituacaoPagamento->SetVisible(cartao);
    // The waiting text is written only where no situation exists yet, so a situation already
    // recorded for the card survives another pass through this line.
    if (cartao && EmEdicaoOuInsercao() && F("DESCRICAO_CARTAO_SITUACAO")->IsNull())
        F("DESCRICAO_CARTAO_SITUACAO")->SetAsString(QStringLiteral("Aguardando geração do link."));
    AjustaPainelSituacaoCliente();
    VerificaCabecalhoCompleto();
    FocaSePuder(CheckBox1);
}

// ---- Freight charged to the client ------------------------------------------------------------------------

void TF_DigitacaoPedidoDetalhe::cxDBCheckBox1PropertiesChange(ui::Component&) {
    // Keeps the freight value in step with the box: while freight is not charged, the edit is
    // locked and any value is brought back to 0, so no hidden amount stays in the order. The
    // amount is written only when it is above 0 and the record is being edited, so showing an
    // order does not change it.
    if (!MainTable || !MainTable->Active()) return;
    // The box posts its value at once: the rule reads the field.
    if (chkCobrarFrete->State() != ui::cbGrayed && EmEdicaoOuInsercao() &&
        F("COBRAR_FRETE_VENDA")->AsInteger() != (chkCobrarFrete->Checked() ? 1 : 0))
        F("COBRAR_FRETE_VENDA")->SetAsInteger(chkCobrarFrete->Checked() ? 1 : 0);
    if (F("COBRAR_FRETE_VENDA")->AsInteger() != 1) {
        edtValorFrete->SetReadOnly(true);
        edtValorFrete->SetColor(ui::clBtnFace);
        if (EmEdicaoOuInsercao() && F("VALOR_FRETE")->AsFloat() > 0) F("VALOR_FRETE")->SetAsFloat(0);
    } else if (F("FECHADO")->AsInteger() == 0) {
        // The edit is opened only for an order whose FECHADO is 0. When freight is charged on any
        // other order neither branch applies, and the edit keeps the state it had.
        edtValorFrete->SetReadOnly(false);
        edtValorFrete->SetColor(ui::clWhite);
    }
}
