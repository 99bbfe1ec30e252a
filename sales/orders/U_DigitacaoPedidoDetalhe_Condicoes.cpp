// The order detail's commercial terms: the price-table and payment-condition lines, the price ceiling of
// an item and the cut of a value to a number of decimal places.

#include <QLocale>

#include "core/U_DataModule_Library.h"
#include "core/U_Utilitarios.h"
#include "core/U_VELDA.h"
#include "platform/data/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"
#include "sales/orders/U_DigitacaoPedido.h"
#include "sales/orders/U_DigitacaoPedidoDetalhe.h"
#include "sales/orders/U_DigitacaoPedidoDetalhe_Consulta.h"
#include "sales/orders/U_DigitacaoPedidoDetalheProduto.h"

namespace {

bool existeLinha(const QString& sql, pedido_detalhe::Binds binds) {
    return !pedido_detalhe::abreConsulta(sql, binds)->IsEmpty();
}

[[noreturn]] void recusa(const QString& texto, ui::TMsgDlgType tipo) {
    ui::MessageDlg(texto, tipo, {ui::mbOK});
    rtl::Abort();
}

}  // namespace

// The decimal value as written, cut: the binary product x × 10ⁿ would take 1.0001 to 1.0000 and 0.29 to 0.28.
double TF_DigitacaoPedidoDetalhe::TruncaDecimais(int n, double x) {
    QString texto = QString::number(x, 'f', QLocale::FloatingPointShortest);
    const int ponto = texto.indexOf(u'.');
    if (ponto >= 0) texto.truncate(n > 0 ? ponto + 1 + n : ponto);
    return texto.toDouble();
}

void TF_DigitacaoPedidoDetalhe::DBEdit6Exit(ui::Component&) {
    if (!MainTable || !MainTable->Active()) return;
    const QString codigo = F("CODIGO_CONDICAO_PAGAMENTO")->AsString().trimmed();
    if (codigo.isEmpty()) {
        if (EmEdicaoOuInsercao()) {
            F("DESCRICAO_CONDICAO_PAGAMENTO")->Clear();
            F("SEQUENCIAL_CONDICAO_PAGAMENTO")->Clear();
        }
        return;
    }
    data::Query condicao(&Data_Base());
    condicao.SQL().SetText(QStringLiteral("SELECT SEQUENCIAL_CONDICAO_PAGAMENTO, DESCRICAO FROM VELDA_VEN.CONDICAO_PAGAMENTO\n"
                                          " WHERE TO_CHAR(CODIGO_CONDICAO_PAGAMENTO) = :CODIGO"));
    condicao.ParamByName(QStringLiteral("CODIGO"))->SetAsString(codigo);
    condicao.Open();
    const bool existe = !condicao.IsEmpty();
    // A code "0" naming no condition is taken as no condition at all.
    if ((!existe && codigo == QLatin1String("0")) || !RegistroAlterado(MainTable)) return;
    const QVariant chave = existe ? condicao.FieldByName(QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO"))->Value() : QVariant();
    F("DESCRICAO_CONDICAO_PAGAMENTO")->SetValue(existe ? condicao.FieldByName(QStringLiteral("DESCRICAO"))->Value() : QVariant());
    F("SEQUENCIAL_CONDICAO_PAGAMENTO")->SetValue(chave);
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
    CondicaoPagamento_OK = true;
    VerificaCabecalhoCompleto();
    Visualiza_Descontos();
    AtualizaSituacaoCliente();
}

void TF_DigitacaoPedidoDetalhe::HabilitaCondicaoPagamento() {
    const bool semItens = !Q_Item_Pedido->Active() || Q_Item_Pedido->RecordCount() <= 0;
    Trava(DBEdit6, B_CondicaoPagamento, !semItens);
}

void TF_DigitacaoPedidoDetalhe::ValidaPrecoMaximo(double maximo, double liberado, double unitario) {
    data::Query categoria(&Data_Base());
    categoria.SQL().SetText(QStringLiteral("SELECT NECESSITA_APROVACAO FROM VELDA_VEN.CATEGORIA_PEDIDO\n"
                                           " WHERE SEQUENCIAL_CATEGORIA_PEDIDO = :CATEGORIA"));
    categoria.ParamByName(QStringLiteral("CATEGORIA"))->SetValue(F("SEQUENCIAL_CATEGORIA_PEDIDO")->Value());
    categoria.Open();
    const bool necessitaAprovacao =
        !categoria.IsEmpty() && categoria.Fields(0)->AsString().trimmed() == QLatin1String("S");
    const double preco = ArredondaDecimais(4, unitario);
    if (unitario == 0 || preco <= ArredondaDecimais(4, maximo)) return;
    if (Q_Item_Pedido->Active())
        if (auto* fifo = Q_Item_Pedido->FindField(QStringLiteral("ID_CAMPANHA_FIFO")); fifo && fifo->AsFloat() != 0) return;
    const double limite = ArredondaDecimais(4, liberado > 0 ? liberado : maximo);
    if (preco <= limite) return;
    const QString texto = QStringLiteral("O valor máximo permitido é de ") + rtl::FloatToStrF(limite, rtl::TFloatFormat::ffCurrency, 12, 4);
    auto* lista = Lista();
    if (necessitaAprovacao && lista && lista->vCalculoFaturamento == QLatin1String("METODO_O")) {
        ui::MessageDlg(texto + QStringLiteral(". O Pedido será enviado para Aprovação!"), ui::mtWarning, {ui::mbOK});
        return;
    }
    recusa(texto, ui::mtWarning);
}

void TF_DigitacaoPedidoDetalhe::DBEdit5Exit(ui::Component&) {
    if (!MainTable || !MainTable->Active()) return;
    const QVariant numero = F("NUMERO_TABELA")->Value();
    if (F("NUMERO_TABELA")->AsString().trimmed().isEmpty()) {
        if (EmEdicaoOuInsercao()) F("DESCRICAO_TABELA_PRECO")->Clear();
        return;
    }
    if (numero.toDouble() == 0 || !RegistroAlterado(MainTable)) return;
    const bool descentralizada = Parametro(QStringLiteral("TABELA_PRECO_DESCENTRALIZADA")).toInt() == 1;
    const QVariant empresa = F("CODIGO_EMPRESA")->Value();
    auto voltaAoEdit = [this](const QString& texto) {
        ui::MessageDlg(texto, ui::mtWarning, {ui::mbOK});
        FocaSePuder(DBEdit5);
        rtl::Abort();
    };
    data::Query ocorrencia(&Data_Base());
    ocorrencia.SQL().SetText(QStringLiteral(
        "SELECT O.SITUACAO FROM VELDA_VEN.OCORRENCIA_TABELA_PRECO O, VELDA_VEN.TABELA_PRECO T\n"
        " WHERE O.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO AND T.NUMERO_TABELA = :TABELA\n"
        " ORDER BY O.DATA DESC"));
    ocorrencia.ParamByName(QStringLiteral("TABELA"))->SetValue(numero);
    ocorrencia.Open();
    if (!ocorrencia.IsEmpty() && ocorrencia.Fields(0)->AsString().trimmed() == QLatin1String("B"))
        voltaAoEdit(QStringLiteral("Não é possível realizar esta operação com uma Tabela Bloqueada!"));
    const QString daEmpresa = descentralizada ? QStringLiteral(" AND T.CODIGO_EMPRESA = :EMPRESA") : QString();
    data::Query tabela(&Data_Base());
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
        IndiceMoedaPedido = indice.IsEmpty() ? 0 : indice.FieldByName(QStringLiteral("CODIGO_INDICE"))->AsFloat();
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


bool TF_DigitacaoPedidoDetalhe::ValidaPedidoCliente() {
    const bool temItens = Q_Item_Pedido->Active() && Q_Item_Pedido->RecordCount() > 0;
    if (vExigeInfPedidoCompraXML != 1 || !temItens) return true;
    if (ActiveControl() == DBEdit12) SelectNext(DBEdit12, true, true);
    const QString pedido = F("PEDIDO_CLIENTE")->AsString().trimmed();
    if (!pedido.isEmpty() && pedido != QLatin1String("S/N")) {
        sair = true;
        permiteFechar = true;
        return true;
    }
    ui::MessageDlg(QStringLiteral("Atenção! É obrigatório informar o Pedido Cliente na aba entrega! Por Favor verifique!"),
                   ui::mtError, {ui::mbOK});
    GravandoPedido = false;
    sair = false;
    permiteFechar = false;
    return false;
}
