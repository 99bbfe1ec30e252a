// The header fields of the return order entry: what leaving each code edit checks and fills.

#include <memory>

#include "core/U_DataModule_Library.h"
#include "core/U_PesquisaGlobal2.h"
#include "core/U_VELDA.h"
#include "platform/data/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"
#include "sales/notes/returns/U_DevolucaoDigitacaoPedido.h"
#include "sales/notes/returns/U_DevolucaoMercadoriaAssistente.h"

namespace {

using Parametros = std::initializer_list<std::pair<const char*, QVariant>>;

// Runs one SELECT with its named parameters and hands the open query to the caller, who owns it. A
// name that the SQL does not contain is skipped, so DBEdit3Exit and DBEdit5Exit can pass one fixed
// list of values to SQL that varies with the mode. Fields are read from the result while the
// returned pointer lives, hence the local "q" in the callers that need more than IsEmpty().
std::unique_ptr<data::Query> Consulta(const QString& sql, Parametros parametros) {
    auto q = std::make_unique<data::Query>(&Data_Base(), "Q_Cabecalho");
    q->SQL().SetText(sql);
    // FindParam returns null for a name the SQL does not use, and that pair is then passed over. A
    // misspelt name is therefore ignored in the same way and leaves its parameter unbound.
    for (const auto& [nome, valor] : parametros)
        if (data::Param* p = q->Params().FindParam(QString::fromLatin1(nome))) p->SetValue(valor);
    q->Open();
    return q;
}

// The payment conditions allowed for the situation of the client :CLIENTE.
const QString CondicoesDoCliente = QStringLiteral(
    "SELECT CP.CODIGO_CONDICAO_PAGAMENTO, CP.DESCRICAO\n"
    "  FROM VELDA_VEN.CONDICAO_PAGAMENTO CP\n"
    "  JOIN VELDA_FIN.CONDICAO_SITUACAO CS ON CS.SEQUENCIAL_CONDICAO_PAGAMENTO = CP.SEQUENCIAL_CONDICAO_PAGAMENTO\n"
    "  JOIN VELDA_FIN.CLIENTE C ON C.SEQUENCIAL_SITUACAO_CLIENTE = CS.SEQUENCIAL_SITUACAO_CLIENTE\n"
    " WHERE C.CODIGO_CLIENTE = :CLIENTE");

// A code worth checking: filled and not 0.
bool Preenchido(data::Field* f) {
    // Blanks around the code do not count, so " 0 " is trimmed to "0" and taken as not filled,
    // while "10" is filled. The comparison is on text: "00" would count as a code.
    const QString t = f->AsString().trimmed();
    return !t.isEmpty() && t != QLatin1String("0");
}

// Shows the message and then leaves by rtl::Abort, so control does not come back to the caller.
// The exit steps rely on this: the lines after a Recusa run just for an accepted code, without an
// else.
[[noreturn]] void Recusa(const QString& mensagem, ui::TMsgDlgType tipo) {
    ui::MessageDlg(mensagem, tipo, {ui::mbOK});
    rtl::Abort();
}

// The description of a price table by its number, among the tables of the header's company.
QVariant DescricaoTabela(const QVariant& numero, const QVariant& empresa) {
    // The table's number is looked up together with the company, since this query treats the two
    // as the key: the same number may stand for another table in another company.
    auto q = Consulta(QStringLiteral("SELECT DESCRICAO FROM VELDA_VEN.TABELA_PRECO\n"
                                     " WHERE NUMERO_TABELA = :NUMERO AND CODIGO_EMPRESA = :EMPRESA"),
                      {{"NUMERO", numero}, {"EMPRESA", empresa}});
    // No such table in the company gives an empty QVariant, which the callers write into the
    // description field as it is.
    return q->IsEmpty() ? QVariant() : q->FieldByName(QStringLiteral("DESCRICAO"))->Value();
}

// Moves the focus if the control can take it and swallows whatever the attempt throws. The callers
// use it just before an Abort or after the header has been filled, where a failed focus change
// must not replace the refusal or undo the step.
void Foca(ui::Control* c) {
    try {
        if (c->CanFocus()) c->SetFocus();
    } catch (...) {
    }
}

}  // namespace

// Ties the leaving of the ten code edits to their check methods. The lambdas hold "this" and use
// the edits at once, so the controls must have been created before this is called. Pesquisa calls
// the same methods directly, so a typed code and a chosen one go through the same check.
void TF_DevolucaoDigitacaoPedido::LigaSaidas() {
    DBEdit2->OnExit = [this](ui::Component& s) { DBEdit2Exit(s); };
    DBEdit7->OnExit = [this](ui::Component& s) { DBEdit7Exit(s); };
    dbEquipeVenda->OnExit = [this](ui::Component& s) { dbEquipeVendaExit(s); };
    DBEdit1->OnExit = [this](ui::Component& s) { DBEdit1Exit(s); };
    DBEdit4->OnExit = [this](ui::Component& s) { DBEdit4Exit(s); };
    DBEdit9->OnExit = [this](ui::Component& s) { DBEdit9Exit(s); };
    DBEdit3->OnExit = [this](ui::Component& s) { DBEdit3Exit(s); };
    DBEdit5->OnExit = [this](ui::Component& s) { DBEdit5Exit(s); };
    DBEdit6->OnExit = [this](ui::Component& s) { DBEdit6Exit(s); };
    DBEdit11->OnExit = [this](ui::Component& s) { DBEdit11Exit(s); };
}

// Wires the lookup of the ten code edits from one table: the button's click runs the lookup, and
// F3 in the edit clicks the button. A new code edit needs a row here and a line in LigaSaidas, or
// its code will have a lookup without a check.
void TF_DevolucaoDigitacaoPedido::LigaPesquisas() {
    struct Campo {
        ui::DBEdit* edit;
        ui::SpeedButton* botao;
        void (TF_DevolucaoDigitacaoPedido::*pesquisa)(ui::Component&);
    };
    // A row must pair the edit with its own button and method: the key handler knows the field
    // just by the button, also when it decides what Enter does.
    const Campo campos[] = {
        {DBEdit2, SpeedButton1, &TF_DevolucaoDigitacaoPedido::SpeedButton1Click},
        {DBEdit7, SpeedButton2, &TF_DevolucaoDigitacaoPedido::SpeedButton2Click},
        {dbEquipeVenda, b_EquipeVenda, &TF_DevolucaoDigitacaoPedido::b_EquipeVendaClick},
        {DBEdit1, b_representante, &TF_DevolucaoDigitacaoPedido::b_representanteClick},
        {DBEdit4, b_Cliente, &TF_DevolucaoDigitacaoPedido::b_ClienteClick},
        {DBEdit9, b_secao, &TF_DevolucaoDigitacaoPedido::b_secaoClick},
        {DBEdit3, B_Categoria, &TF_DevolucaoDigitacaoPedido::B_CategoriaClick},
        {DBEdit5, B_TabelaPreco, &TF_DevolucaoDigitacaoPedido::B_TabelaPrecoClick},
        {DBEdit6, B_CondicaoPagamento, &TF_DevolucaoDigitacaoPedido::B_CondicaoPagamentoClick},
        {DBEdit11, B_EspeciePagamento, &TF_DevolucaoDigitacaoPedido::B_EspeciePagamentoClick},
    };
    // "campos" is gone when this method returns, while the handlers live on with the controls.
    // They therefore copy the method pointer and the button pointer into their captures instead of
    // keeping the reference "c".
    for (const Campo& c : campos) {
        c.botao->OnClick = [this, p = c.pesquisa](ui::Component& s) { (this->*p)(s); };
        // F3 is the button's key: a lookup switched off (a fixed agent, an order only shown) stays off.
        c.edit->OnKeyDown = [this, botao = c.botao](ui::Control&, int& key, ui::TShiftState shift) {
            // The key must come without Shift, Ctrl or Alt. It is zeroed before the click, so that
            // F3 counts as used up whether or not the button is available.
            if (key == ui::VK_F3 && shift == 0) {
                key = 0;
                if (botao->Visible() && botao->Enabled()) botao->Click();
            } else if (key == ui::VK_RETURN && shift == 0 && botao == B_EspeciePagamento) {
                // Enter in the payment species edit, recognised by its button, goes straight on to
                // adding the items. It is the last code of the header, and a hidden or disabled
                // button leaves Enter without this effect.
                if (b_adiciona->Visible() && b_adiciona->Enabled()) b_adiciona->Click();
            }
        };
    }
    // The form sees shortcuts before its ordinary key handling, which is what lets FormShortCut
    // take Esc away from the closing of the screen.
    OnShortCut = [this](int shortCut, bool& handled) { FormShortCut(shortCut, handled); };
}

// Acts on a plain Esc while the client edit has the focus. In the other cases it returns with
// "handled" untouched, so Esc elsewhere keeps its usual meaning.
void TF_DevolucaoDigitacaoPedido::FormShortCut(int shortCut, bool& handled) {
    if (shortCut != ui::ShortCut(ui::VK_ESCAPE, 0) || ActiveControl() != DBEdit4) return;
    // Marked as handled before the focus moves, because leaving DBEdit4 can run DBEdit4Exit, which
    // may ask a question or abort.
    handled = true;
    DBEdit1->SetFocus();
}


// The common path of the ten lookups: focus the edit, show the search, write the chosen code into
// field "campo", then run "saida" to check it and fill the description. "resultado" is the
// position, counted from 1, of the code among the columns of the SELECT, and "coluna" the position
// of the column searched. A list with the description first and the code second passes 2 and 1;
// one with the code first passes 1 and 2.
void TF_DevolucaoDigitacaoPedido::Pesquisa(ui::DBEdit* edit, const QString& campo, const QString& sql,
                                           const ValoresPesquisa& valores, int resultado, int coluna,
                                           int operador,
                                           void (TF_DevolucaoDigitacaoPedido::*saida)(ui::Component&)) {
    // Leaving the control the user was in runs its own check first; a refusal stops the lookup.
    if (edit->CanFocus()) edit->SetFocus();
    // Stays invalid when the user leaves the search without choosing. The test after the call then
    // ends the lookup with the header unchanged.
    QVariant valor;
    // The search window works on the SQL and the named values it is given, so "valores" has to
    // supply the parameters that the SQL of the calling button mentions.
    F_PesquisaGlobal2->Open(sql, valores, resultado, valor, pgWordSearch, operador, coluna);
    if (!valor.isValid() || valor.isNull()) return;
    data::Query& pedido = Pedido();
    // A header that is merely being browsed is put into editing first. This matters for "saida"
    // too: the exit methods return at once when the header is not being edited, and the chosen
    // code would stay without its check and description.
    if (!detalhe::EmEdicao(&pedido)) pedido.Edit();
    // The code is in the record before it is checked, just like a typed one. If "saida" refuses
    // it, the Abort passes through here and the code stays in the edit for the user to correct.
    pedido.FieldByName(campo)->SetValue(valor);
    (this->*saida)(*edit);
}

namespace {
// Search operators of the lookups.
constexpr int Contendo = 1;
constexpr int Finalizado = 3;
}  // namespace

void TF_DevolucaoDigitacaoPedido::SpeedButton1Click(ui::Component&) {
    // Lists the companies that PERMISSAO_EMPRESA grants to the user. The shown name starts with
    // the code padded to two digits: company 5 gives "(05) " and company 12 gives "(12) " before
    // the name. The padding is for display; column 1, the plain code, is what goes into the
    // header.
    Pesquisa(DBEdit2, QStringLiteral("CODIGO_EMPRESA"),
             QStringLiteral("SELECT E.CODIGO_EMPRESA \"Código Empresa\",\n"
                            "       CASE WHEN E.CODIGO_EMPRESA < 10 THEN '(0' ELSE '(' END || "
                            "TO_CHAR(E.CODIGO_EMPRESA) || ') ' || E.RAZAO_SOCIAL \"Razão Social\"\n"
                            "  FROM VELDA_FIS.EMPRESA E\n"
                            " WHERE VELDA.PERMISSAO_EMPRESA(E.CODIGO_EMPRESA) = 1"),
             {}, 1, 2, Contendo, &TF_DevolucaoDigitacaoPedido::DBEdit2Exit);
}

void TF_DevolucaoDigitacaoPedido::SpeedButton2Click(ui::Component&) {
    QString sql = QStringLiteral(
        "SELECT RV.SEQUENCIAL_REGIAO_VENDA \"Código\", RV.NOME \"Nome\" FROM VELDA_FIN.REGIAO_VENDA RV");
    // Without VISUALIZAR_PEDIDOS the list holds just the regions linked to the database user.
    // DBEdit7Exit makes the same distinction, and the two must stay alike, or the lookup would
    // offer regions that the exit step then rejects.
    if (VisualizarPedidos() == 0)
        sql += QStringLiteral(
            "\n WHERE EXISTS (SELECT 1 FROM VELDA_FIN.REGIAO_USUARIO RU\n"
            "                WHERE RU.SEQUENCIAL_REGIAO_VENDA = RV.SEQUENCIAL_REGIAO_VENDA AND RU.USUARIO = USER)");
    Pesquisa(DBEdit7, QStringLiteral("SEQUENCIAL_REGIAO_VENDA"), sql, {}, 1, 2, Contendo,
             &TF_DevolucaoDigitacaoPedido::DBEdit7Exit);
}

void TF_DevolucaoDigitacaoPedido::b_EquipeVendaClick(ui::Component&) {
    // Offers the teams the database user belongs to, which is the same link dbEquipeVendaExit
    // requires when it resolves the code to ID_EQUIPE_VENDA.
    Pesquisa(dbEquipeVenda, QStringLiteral("CODIGO_EQUIPE_VENDA"),
             QStringLiteral("SELECT EV.CODIGO_EQUIPE_VENDA \"Código\", EV.DESCRICAO \"Descrição\"\n"
                            "  FROM VELDA_VEN.EQUIPE_VENDA EV\n"
                            "  JOIN VELDA_VEN.EQUIPE_VENDA_USUARIO EU ON EU.ID_EQUIPE_VENDA = EV.ID_EQUIPE_VENDA\n"
                            " WHERE EU.USUARIO = USER\n"
                            " ORDER BY EV.DESCRICAO"),
             {}, 1, 2, Contendo, &TF_DevolucaoDigitacaoPedido::dbEquipeVendaExit);
}

// The agents offered depend on how orders are filtered: "R" takes those of the order's sales
// region, and other values take those of the user's teams. The code chosen is that of the entity;
// DBEdit1Exit turns it into CODIGO_REPRESENTANTE.
void TF_DevolucaoDigitacaoPedido::b_representanteClick(ui::Component&) {
    data::Query& pedido = Pedido();
    // By region, a header without a region gives an empty list, since nothing equals NULL in SQL.
    // TODAS_REGIOES = 1 drops the test on the user's name, but the inner EXISTS still wants the
    // region to be linked to at least one user.
    if (vFiltro_digitacao_pedido == QLatin1String("R")) {
        Pesquisa(DBEdit1, QStringLiteral("CODIGO_ENTIDADE_REPRESENTANTE"),
                 QStringLiteral(
                     "SELECT E.CODIGO_ENTIDADE \"Código\", E.NOME_FANTASIA \"Nome Fantasia\"\n"
                     "  FROM VELDA_VEN.ENTIDADE E\n"
                     "  JOIN VELDA_FIN.REPRESENTANTE R ON R.ID_ENTIDADE = E.ID_ENTIDADE\n"
                     " WHERE EXISTS (SELECT 1 FROM VELDA_FIN.REGIAO_REPRESENTANTE RR\n"
                     "                WHERE RR.CODIGO_ENTIDADE = E.CODIGO_ENTIDADE\n"
                     "                  AND RR.SEQUENCIAL_REGIAO_VENDA = :REGIAO\n"
                     "                  AND EXISTS (SELECT 1 FROM VELDA_FIN.REGIAO_USUARIO RU\n"
                     "                               WHERE RU.SEQUENCIAL_REGIAO_VENDA = RR.SEQUENCIAL_REGIAO_VENDA\n"
                     "                                 AND (:TODAS_REGIOES = 1 OR RU.USUARIO = USER)))"),
                 {{QStringLiteral("REGIAO"), pedido.FieldByName(QStringLiteral("SEQUENCIAL_REGIAO_VENDA"))->Value()},
                  {QStringLiteral("TODAS_REGIOES"), VisualizarPedidos() != 0 ? 1 : 0}},
                 1, 2, Contendo, &TF_DevolucaoDigitacaoPedido::DBEdit1Exit);
        return;
    }
    // The team narrows the list just when it is filled. An empty or 0 code is sent as NULL, and
    // then an agent from whichever of the user's teams is accepted. DBEdit1Exit uses the same
    // condition to check a typed agent.
    data::Field* equipe = pedido.FieldByName(QStringLiteral("CODIGO_EQUIPE_VENDA"));
    Pesquisa(DBEdit1, QStringLiteral("CODIGO_ENTIDADE_REPRESENTANTE"),
             QStringLiteral(
                 "SELECT E.CODIGO_ENTIDADE \"Código\", E.NOME_FANTASIA \"Nome Fantasia\"\n"
                 "  FROM VELDA_VEN.ENTIDADE E\n"
                 "  JOIN VELDA_FIN.REPRESENTANTE R ON R.ID_ENTIDADE = E.ID_ENTIDADE\n"
                 " WHERE EXISTS (SELECT 1 FROM VELDA_VEN.EQUIPE_VENDA_MEMBRO M\n"
                 "                 JOIN VELDA_VEN.EQUIPE_VENDA_USUARIO U ON U.ID_EQUIPE_VENDA = M.ID_EQUIPE_VENDA\n"
                 "                 JOIN VELDA_VEN.EQUIPE_VENDA EV ON EV.ID_EQUIPE_VENDA = M.ID_EQUIPE_VENDA\n"
                 "                WHERE M.CODIGO_ENTIDADE = E.CODIGO_ENTIDADE AND U.USUARIO = USER\n"
                 "                  AND (:EQUIPE IS NULL OR EV.CODIGO_EQUIPE_VENDA = :EQUIPE))"),
             {{QStringLiteral("EQUIPE"), Preenchido(equipe) ? QVariant(equipe->AsFloat()) : QVariant()}}, 1, 2,
             Contendo, &TF_DevolucaoDigitacaoPedido::DBEdit1Exit);
}

// Offers clients linked to the order's agent. With no agent in the header, :REPRESENTANTE is NULL
// and a link to whichever agent is enough, unless orders are filtered by region.
void TF_DevolucaoDigitacaoPedido::b_ClienteClick(ui::Component&) {
    data::Query& pedido = Pedido();
    const QVariant agente = pedido.FieldByName(QStringLiteral("CODIGO_REPRESENTANTE"))->Value();
    const bool porRegiao = vFiltro_digitacao_pedido == QLatin1String("R");
    QString sql = QStringLiteral(
        "SELECT E.CODIGO_ENTIDADE \"Código\", E.NOME_FANTASIA \"Fantasia\", E.RAZAO_SOCIAL \"Razão Social\",\n"
        "       E.CPF_CNPJ \"CNPJ\"\n"
        "  FROM VELDA_FIN.CLIENTE C\n"
        "  JOIN VELDA_VEN.ENTIDADE E ON E.ID_ENTIDADE = C.ID_ENTIDADE\n"
        " WHERE EXISTS (SELECT 1 FROM VELDA_FIN.CLIENTE_REPRESENTANTE CR\n"
        "                WHERE CR.CODIGO_CLIENTE = C.CODIGO_CLIENTE\n"
        "                  AND (:REPRESENTANTE IS NULL OR CR.CODIGO_REPRESENTANTE = :REPRESENTANTE))\n");
    ValoresPesquisa valores{{QStringLiteral("REPRESENTANTE"), agente}};
    // The added condition closes the open case above: with no agent, "IS NOT NULL" is false and
    // the list comes out empty. The region's value is added together with the text that names it.
    if (porRegiao) {
        // By region the order's agent is required, and the client must be of the order's region.
        sql += QStringLiteral("   AND :REPRESENTANTE IS NOT NULL AND C.SEQUENCIAL_REGIAO_VENDA = :REGIAO\n");
        valores.emplace_back(QStringLiteral("REGIAO"),
                             pedido.FieldByName(QStringLiteral("SEQUENCIAL_REGIAO_VENDA"))->Value());
    }
    // The sorting is appended last because the region condition still belongs to the WHERE clause.
    sql += QStringLiteral(" ORDER BY E.NOME_FANTASIA");
    Pesquisa(DBEdit4, QStringLiteral("CODIGO_ENTIDADE_CLIENTE"), sql, valores, 1, 2, Contendo,
             &TF_DevolucaoDigitacaoPedido::DBEdit4Exit);
}

void TF_DevolucaoDigitacaoPedido::b_secaoClick(ui::Component&) {
    // Just the sections of the order's client are offered, so the client must already have been
    // resolved by DBEdit4Exit; without CODIGO_CLIENTE the list is empty. The description comes
    // first here, so the code is taken from column 2.
    Pesquisa(DBEdit9, QStringLiteral("ID_SECAO_COMERCIAL"),
             QStringLiteral("SELECT S.DESCRICAO \"Descrição\", S.ID_SECAO_COMERCIAL \"Código\"\n"
                            "  FROM VELDA_VEN.SECAO_COMERCIAL S\n"
                            "  JOIN VELDA_VEN.SECAO_COMERCIAL_CLIENTE SC ON SC.ID_SECAO_COMERCIAL = S.ID_SECAO_COMERCIAL\n"
                            " WHERE SC.CODIGO_CLIENTE = :CLIENTE"),
             {{QStringLiteral("CLIENTE"), Pedido().FieldByName(QStringLiteral("CODIGO_CLIENTE"))->Value()}}, 2, 1,
             Finalizado, &TF_DevolucaoDigitacaoPedido::DBEdit9Exit);
}

// vFiltroCategoriaVenda decides whose categories are offered: 1 the client's, 2 and 3 those of
// both the client and the agent, other values the agent's. DBEdit3Exit reads the same field, so a
// new mode has to be added in both places.
void TF_DevolucaoDigitacaoPedido::B_CategoriaClick(ui::Component&) {
    data::Query& pedido = Pedido();
    // A category reserved to some companies is offered only to those.
    const QString empresa = QStringLiteral(
        "   AND (NVL(C.PERMISSAO_EMPRESA, 0) = 0\n"
        "        OR (C.PERMISSAO_EMPRESA = 1 AND EXISTS (SELECT 1 FROM VELDA_VEN.CATEGORIA_PEDIDO_EMPRESA CE\n"
        "             WHERE CE.SEQUENCIAL_CATEGORIA_PEDIDO = C.SEQUENCIAL_CATEGORIA_PEDIDO\n"
        "               AND CE.CODIGO_EMPRESA = :EMPRESA)))\n");
    // The %1 after the "Default" column is a place for one more column. The single lists fill it
    // with nothing; the combined list fills it with TIPO, so that both halves of the UNION have
    // four matching columns. The line break ending "empresa" keeps the UNION or ORDER BY that
    // follows apart from it.
    const QString doAgente =
        QStringLiteral("SELECT C.SEQUENCIAL_CATEGORIA_PEDIDO \"Código\", C.DESCRICAO \"Descrição\",\n"
                       "       NVL(CR.CATEGORIA_DEFAULT, 0) \"Default\"%1\n"
                       "  FROM VELDA_VEN.CATEGORIA_PEDIDO C\n"
                       "  JOIN VELDA_VEN.CATEGORIA_PEDIDO_REPRESENTANTE CR ON CR.SEQUENCIAL_CATEGORIA_PEDIDO = "
                       "C.SEQUENCIAL_CATEGORIA_PEDIDO\n"
                       " WHERE CR.CODIGO_REPRESENTANTE = :REPRESENTANTE\n") +
        empresa;
    const QString doCliente =
        QStringLiteral("SELECT C.SEQUENCIAL_CATEGORIA_PEDIDO \"Código\", C.DESCRICAO \"Descrição\",\n"
                       "       NVL(CC.CATEGORIA_DEFAULT, 0) \"Default\"%1\n"
                       "  FROM VELDA_VEN.CATEGORIA_PEDIDO C\n"
                       "  JOIN VELDA_VEN.CATEGORIA_PEDIDO_CLIENTE CC ON CC.SEQUENCIAL_CATEGORIA_PEDIDO = "
                       "C.SEQUENCIAL_CATEGORIA_PEDIDO\n"
                       " WHERE CC.CODIGO_CLIENTE = :CLIENTE\n") +
        empresa;
    const std::pair<QString, QVariant> representante{
        QStringLiteral("REPRESENTANTE"), pedido.FieldByName(QStringLiteral("CODIGO_REPRESENTANTE"))->Value()};
    const std::pair<QString, QVariant> cliente{QStringLiteral("CLIENTE"),
                                               pedido.FieldByName(QStringLiteral("CODIGO_CLIENTE"))->Value()};
    // EMPRESA is needed in every mode because both SELECTs end with the company condition, and one
    // value serves both halves of the UNION. The client and agent values are added by the cases
    // that name them.
    ValoresPesquisa valores{
        {QStringLiteral("EMPRESA"), pedido.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value()}};
    QString sql;
    switch (vFiltroCategoriaVenda) {
        case 1:
            // Sorting by column 3 downwards puts the client's default category, marked 1, ahead of
            // the others, marked 0.
            sql = doCliente.arg(QString()) + QStringLiteral(" ORDER BY 3 DESC");
            valores.push_back(cliente);
            break;
        // The two modes show the same rows in a different order. As 'R' sorts after 'C', the
        // descending fourth column of mode 2 puts the agent's categories first, and the ascending
        // one of mode 3 puts the client's first.
        case 2:
        case 3:
            // Both sets, each row marked by where it comes from; the same category may come twice.
            sql = doAgente.arg(QStringLiteral(", 'R' TIPO")) + QStringLiteral("UNION\n") +
                  doCliente.arg(QStringLiteral(", 'C' TIPO")) +
                  (vFiltroCategoriaVenda == 2 ? QStringLiteral(" ORDER BY 4 DESC, 3 DESC, 1 DESC")
                                              : QStringLiteral(" ORDER BY 4, 3, 1 DESC"));
            valores.push_back(representante);
            valores.push_back(cliente);
            break;
        default:
            sql = doAgente.arg(QString()) + QStringLiteral(" ORDER BY 3 DESC");
            valores.push_back(representante);
            break;
    }
    Pesquisa(DBEdit3, QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"), sql, valores, 1, 1, Finalizado,
             &TF_DevolucaoDigitacaoPedido::DBEdit3Exit);
}

void TF_DevolucaoDigitacaoPedido::B_TabelaPrecoClick(ui::Component&) {
    data::Query& pedido = Pedido();
    // A table is offered when it is linked to the agent and not cancelled; NVL makes an empty
    // CANCELADO count as not cancelled.
    QString sql = QStringLiteral(
        "SELECT T.DESCRICAO \"Descrição\", T.NUMERO_TABELA \"Número\"\n"
        "  FROM VELDA_VEN.TABELA_PRECO T\n"
        "  JOIN VELDA_VEN.TABELA_PRECO_REPRESENTANTE TR ON TR.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO\n"
        " WHERE TR.CODIGO_REPRESENTANTE = :REPRESENTANTE AND NVL(T.CANCELADO, 0) <> 1");
    ValoresPesquisa valores{
        {QStringLiteral("REPRESENTANTE"), pedido.FieldByName(QStringLiteral("CODIGO_REPRESENTANTE"))->Value()}};
    // With decentralised price tables the list is held to the order's company. DBEdit5Exit adds
    // the same condition under the same flag, so a table chosen here passes there.
    if (tabela_preco_descentralizada == 1) {
        sql += QStringLiteral(" AND T.CODIGO_EMPRESA = :EMPRESA");
        valores.emplace_back(QStringLiteral("EMPRESA"), pedido.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value());
    }
    Pesquisa(DBEdit5, QStringLiteral("NUMERO_TABELA"), sql, valores, 2, 1, Contendo,
             &TF_DevolucaoDigitacaoPedido::DBEdit5Exit);
}

void TF_DevolucaoDigitacaoPedido::B_CondicaoPagamentoClick(ui::Component&) {
    // Wraps the shared SELECT instead of repeating it, to turn its columns round: description
    // first for searching, code second for the result. The rule of what the client may use thus
    // stays in one place with DBEdit4Exit and DBEdit6Exit.
    Pesquisa(DBEdit6, QStringLiteral("CODIGO_CONDICAO_PAGAMENTO"),
             QStringLiteral("SELECT X.DESCRICAO \"Descrição\", X.CODIGO_CONDICAO_PAGAMENTO \"Código\" FROM (%1) X")
                 .arg(CondicoesDoCliente),
             {{QStringLiteral("CLIENTE"), Pedido().FieldByName(QStringLiteral("CODIGO_CLIENTE"))->Value()}}, 2, 1,
             Contendo, &TF_DevolucaoDigitacaoPedido::DBEdit6Exit);
}

void TF_DevolucaoDigitacaoPedido::B_EspeciePagamentoClick(ui::Component&) {
    data::Query& pedido = Pedido();
    // The list comes from the client's own species or from the agent's, as DBEdit4Exit decided
    // when the client was entered. The two versions share the one parameter :CODIGO, which carries
    // the client's or the agent's code to match the joined table, so both choices must follow the
    // same flag.
    const bool doCliente = especie_pagamento_cliente == 1;
    const QString sql =
        QStringLiteral("SELECT E.DESCRICAO \"Descrição\", E.ID_ESPECIE_COBRANCA \"Código\",\n"
                       "       DECODE(E.TIPO, 'CO', 'Cobrança', 'CA', 'Carteira', 'CH', 'Cheque-Pré', 'AV', "
                       "'À Vista', E.TIPO) \"Tipo\"\n"
                       "  FROM VELDA_FIN.ESPECIE_COBRANCA E\n") +
        (doCliente ? QStringLiteral("  JOIN VELDA_FIN.ESPECIE_COBRANCA_CLIENTE X ON X.ID_ESPECIE_COBRANCA = "
                                    "E.ID_ESPECIE_COBRANCA\n"
                                    " WHERE X.CODIGO_CLIENTE = :CODIGO")
                   : QStringLiteral("  JOIN VELDA_FIN.ESPECIE_COBRANCA_REPRES X ON X.ID_ESPECIE_COBRANCA = "
                                    "E.ID_ESPECIE_COBRANCA\n"
                                    " WHERE X.CODIGO_REPRESENTANTE = :CODIGO"));
    Pesquisa(DBEdit11, QStringLiteral("ID_ESPECIE_COBRANCA"), sql,
             {{QStringLiteral("CODIGO"),
               pedido.FieldByName(doCliente ? QStringLiteral("CODIGO_CLIENTE") : QStringLiteral("CODIGO_REPRESENTANTE"))
                   ->Value()}},
             2, 1, Contendo, &TF_DevolucaoDigitacaoPedido::DBEdit11Exit);
}

// Reopens the credit query for the header's present client, order and company. CODIGO_CLIENTE is
// read from the header, so this must run after the client's code has been written there.
void TF_DevolucaoDigitacaoPedido::AbreCreditoCliente() {
    data::Query& pedido = Pedido();
    // Closed first, so that Open runs the query again with the new values instead of leaving the
    // former client's figures in place.
    Q_Credito_Cliente.Close();
    Q_Credito_Cliente.ParamByName(QStringLiteral("CODIGO_CLIENTE"))
        ->SetValue(pedido.FieldByName(QStringLiteral("CODIGO_CLIENTE"))->Value());
    Q_Credito_Cliente.ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))
        ->SetValue(pedido.FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->Value());
    Q_Credito_Cliente.ParamByName(QStringLiteral("CODIGO_EMPRESA"))
        ->SetValue(pedido.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value());
    Q_Credito_Cliente.Open();
}

void TF_DevolucaoDigitacaoPedido::DBEdit2Exit(ui::Component&) {
    data::Query& pedido = Pedido();
    // An order that is just being shown is left alone: its fields must not be written outside
    // editing. The other exit steps start with the same test.
    if (!detalhe::EmEdicao(&pedido)) return;
    // The company's name is looked up again at each leaving, also for an emptied code, and no
    // message is given here for an unknown one.
    pedido.FieldByName(QStringLiteral("RAZAO_SOCIAL"))
        ->SetValue(BuscaValorCampo(QStringLiteral("VELDA_FIS.EMPRESA"), QStringLiteral("RAZAO_SOCIAL"),
                                   QStringLiteral("CODIGO_EMPRESA"),
                                   pedido.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value()));
}

// Fills the region's name and holds a user without VISUALIZAR_PEDIDOS to the regions linked to
// that user. It does not ask whether the record was altered, so the check is repeated whenever the
// edit is left during editing.
void TF_DevolucaoDigitacaoPedido::DBEdit7Exit(ui::Component&) {
    data::Query& pedido = Pedido();
    if (!detalhe::EmEdicao(&pedido)) return;
    data::Field* codigo = pedido.FieldByName(QStringLiteral("SEQUENCIAL_REGIAO_VENDA"));
    data::Field* nome = pedido.FieldByName(QStringLiteral("REGIAO_VENDA"));
    // With VISUALIZAR_PEDIDOS the link to the user does not matter, so the name is looked up
    // directly and no code is refused.
    if (VisualizarPedidos() != 0) {
        nome->SetValue(BuscaValorCampo(QStringLiteral("VELDA_FIN.REGIAO_VENDA"), QStringLiteral("NOME"),
                                       QStringLiteral("SEQUENCIAL_REGIAO_VENDA"), codigo->Value()));
        return;
    }
    // An empty or 0 region is accepted here and just clears the name; it must be told apart from a
    // foreign region, which aborts below.
    if (!Preenchido(codigo)) {
        nome->Clear();
        return;
    }
    auto q = Consulta(
        QStringLiteral(
            "SELECT RV.NOME FROM VELDA_FIN.REGIAO_VENDA RV\n"
            "  JOIN VELDA_FIN.REGIAO_USUARIO RU ON RU.SEQUENCIAL_REGIAO_VENDA = RV.SEQUENCIAL_REGIAO_VENDA\n"
            " WHERE RV.SEQUENCIAL_REGIAO_VENDA = :REGIAO AND RU.USUARIO = USER"),
        {{"REGIAO", codigo->Value()}});
    if (q->IsEmpty()) {
        // Not one of the user's regions: back to the edit, without a word.
        nome->Clear();
        rtl::Abort();
    }
    nome->SetValue(q->FieldByName(QStringLiteral("NOME"))->Value());
}

void TF_DevolucaoDigitacaoPedido::dbEquipeVendaExit(ui::Component&) {
    data::Query& pedido = Pedido();
    data::Field* codigo = pedido.FieldByName(QStringLiteral("CODIGO_EQUIPE_VENDA"));
    // Beyond editing and a filled code, the record must have been altered. Walking through the
    // edits of an untouched order therefore costs no queries and brings no messages.
    if (!detalhe::EmEdicao(&pedido) || !Preenchido(codigo) || !RegistroAlterado(&pedido)) return;
    auto q = Consulta(
        QStringLiteral("SELECT EV.ID_EQUIPE_VENDA, EV.DESCRICAO FROM VELDA_VEN.EQUIPE_VENDA EV\n"
                       "  JOIN VELDA_VEN.EQUIPE_VENDA_USUARIO EU ON EU.ID_EQUIPE_VENDA = EV.ID_EQUIPE_VENDA\n"
                       " WHERE EU.USUARIO = USER AND EV.CODIGO_EQUIPE_VENDA = :CODIGO"),
        {{"CODIGO", codigo->AsFloat()}});
    // A code that is not one of the user's teams is not refused: both the description and
    // ID_EQUIPE_VENDA are written empty, so the internal key of a previous team does not remain
    // beside the new code.
    pedido.FieldByName(QStringLiteral("DESCRICAO_EQUIPE_VENDA"))
        ->SetValue(q->IsEmpty() ? QVariant() : q->FieldByName(QStringLiteral("DESCRICAO"))->Value());
    pedido.FieldByName(QStringLiteral("ID_EQUIPE_VENDA"))
        ->SetValue(q->IsEmpty() ? QVariant() : q->FieldByName(QStringLiteral("ID_EQUIPE_VENDA"))->Value());
}

// Turns the entity code typed for the agent into CODIGO_REPRESENTANTE, which the client, category,
// price table and species steps compare against. It must therefore have run before those codes are
// checked. Just the filter by team refuses an agent here.
void TF_DevolucaoDigitacaoPedido::DBEdit1Exit(ui::Component&) {
    data::Query& pedido = Pedido();
    data::Field* entidade = pedido.FieldByName(QStringLiteral("CODIGO_ENTIDADE_REPRESENTANTE"));
    if (!detalhe::EmEdicao(&pedido) || !Preenchido(entidade) || !RegistroAlterado(&pedido)) return;
    if (vFiltro_digitacao_pedido == QLatin1String("E")) {
        data::Field* equipe = pedido.FieldByName(QStringLiteral("CODIGO_EQUIPE_VENDA"));
        auto q = Consulta(
            QStringLiteral(
                "SELECT R.CODIGO_REPRESENTANTE, R.NOME_FANTASIA FROM VELDA_FIN.REPRESENTANTE R\n"
                "  JOIN VELDA_VEN.ENTIDADE E ON E.ID_ENTIDADE = R.ID_ENTIDADE\n"
                " WHERE E.CODIGO_ENTIDADE = :ENTIDADE\n"
                "   AND EXISTS (SELECT 1 FROM VELDA_VEN.EQUIPE_VENDA_MEMBRO M\n"
                "                 JOIN VELDA_VEN.EQUIPE_VENDA_USUARIO U ON U.ID_EQUIPE_VENDA = "
                "M.ID_EQUIPE_VENDA\n"
                "                 JOIN VELDA_VEN.EQUIPE_VENDA EV ON EV.ID_EQUIPE_VENDA = M.ID_EQUIPE_VENDA\n"
                "                WHERE M.CODIGO_ENTIDADE = E.CODIGO_ENTIDADE AND U.USUARIO = USER\n"
                "                  AND (:EQUIPE IS NULL OR EV.CODIGO_EQUIPE_VENDA = :EQUIPE))"),
            {{"ENTIDADE", entidade->Value()},
             {"EQUIPE", Preenchido(equipe) ? QVariant(equipe->AsFloat()) : QVariant()}});
        // No row means either an unknown agent or one outside the team, and the message covers
        // both. The Abort comes before the writes below, so the former CODIGO_REPRESENTANTE
        // remains in the record.
        if (q->IsEmpty()) {
            ui::MessageDlg(
                QStringLiteral(
                    "Este representante não existe ou não está relacionado\r\ncom a Equipe de Venda "
                    "informada !"),
                ui::mtWarning, {ui::mbOK});
            // The focus is not sent back when the agent himself is entering the order.
            if (!vRepresentanteDigitando) Foca(DBEdit1);
            rtl::Abort();
        }
        pedido.FieldByName(QStringLiteral("CODIGO_REPRESENTANTE"))
            ->SetValue(q->FieldByName(QStringLiteral("CODIGO_REPRESENTANTE"))->Value());
        pedido.FieldByName(QStringLiteral("NOME_FANTASIA_REPRESENTANTE"))
            ->SetValue(q->FieldByName(QStringLiteral("NOME_FANTASIA"))->Value());
    } else if (vFiltro_digitacao_pedido == QLatin1String("R")) {
        Q_Entidade.Close();
        Q_Entidade.ParamByName(QStringLiteral("CODIGO_ENTIDADE"))->SetValue(entidade->Value());
        Q_Entidade.Open();
        // By region an unknown entity is not refused: the empty id goes into both lookups, and
        // whatever they return is written to the header.
        const QVariant id = Q_Entidade.IsEmpty()
                                ? QVariant()
                                : Q_Entidade.FieldByName(QStringLiteral("ID_ENTIDADE"))->Value();
        pedido.FieldByName(QStringLiteral("CODIGO_REPRESENTANTE"))
            ->SetValue(BuscaValorCampo(QStringLiteral("VELDA_FIN.REPRESENTANTE"),
                                       QStringLiteral("CODIGO_REPRESENTANTE"), QStringLiteral("ID_ENTIDADE"),
                                       id));
        pedido.FieldByName(QStringLiteral("NOME_FANTASIA_REPRESENTANTE"))
            ->SetValue(BuscaValorCampo(QStringLiteral("VELDA_VEN.ENTIDADE"), QStringLiteral("NOME_FANTASIA"),
                                       QStringLiteral("ID_ENTIDADE"), id));
    }
    // The agent's standard form of sale is fetched by CODIGO_REPRESENTANTE, so this has to stay
    // after the branches that set it. The discounts follow for the same reason, as they depend on
    // the agent.
    pedido.FieldByName(QStringLiteral("FORMA_PEDIDO"))
        ->SetValue(BuscaValorCampo(QStringLiteral("VELDA_FIN.REPRESENTANTE"), QStringLiteral("VENDA_PADRAO"),
                                   QStringLiteral("CODIGO_REPRESENTANTE"),
                                   pedido.FieldByName(QStringLiteral("CODIGO_REPRESENTANTE"))->Value()));
    PreparaDescontos();
}

// Runs in two parts. First come the checks: an order already made today, a blocked client, and the
// link to the agent, with no header field written yet. Then the client is stored and the
// discounts, credit figures, price table, payment condition and species are filled from it. A new
// check belongs in the first part, so that a refusal leaves the header's client data as it was.
void TF_DevolucaoDigitacaoPedido::DBEdit4Exit(ui::Component&) {
    data::Query& pedido = Pedido();
    data::Field* entidade = pedido.FieldByName(QStringLiteral("CODIGO_ENTIDADE_CLIENTE"));
    if (!detalhe::EmEdicao(&pedido) || !Preenchido(entidade) || !RegistroAlterado(&pedido)) return;
    Q_Cliente.Close();
    Q_Cliente.ParamByName(QStringLiteral("CODIGO_ENTIDADE"))->SetValue(entidade->Value());
    Q_Cliente.Open();
    // The edit holds an entity code, while the client's tables use CODIGO_CLIENTE. The way from
    // one to the other goes through ID_ENTIDADE, and the local "cliente" is what the checks use
    // until it is stored.
    const QVariant idEntidade =
        Q_Cliente.IsEmpty() ? QVariant() : Q_Cliente.FieldByName(QStringLiteral("ID_ENTIDADE"))->Value();
    const QVariant cliente =
        BuscaValorCampo(QStringLiteral("VELDA_FIN.CLIENTE"), QStringLiteral("CODIGO_CLIENTE"),
                        QStringLiteral("ID_ENTIDADE"), idEntidade);
    // TRUNC takes off the time, so orders of 09:15 and 17:40 on the same day match. The question
    // appears just when such an order exists, and an answer other than Yes aborts.
    if (!Consulta(QStringLiteral("SELECT 1 FROM VELDA_VEN.PEDIDO WHERE CODIGO_CLIENTE = :CLIENTE\n"
                                 "   AND TRUNC(DATA_EMISSAO) = TRUNC(SYSDATE)"),
                  {{"CLIENTE", cliente}})
             ->IsEmpty() &&
        ui::MessageDlg(
            QStringLiteral("Já existe pedido para este Cliente nesta mesma data! Deseja continuar?"),
            ui::mtConfirmation, ui::mbYesNo) != ui::mrYes)
        rtl::Abort();
    // The client's state is the newest entry of the block history. Several entries may share the
    // latest date, so the highest ID_HISTORICO_BLOQUEIO is put first and decides: with entry 41 of
    // type "B" and entry 42 of another type on that date, the client is not blocked. A client
    // without history passes.
    auto bloqueio = Consulta(
        QStringLiteral("SELECT TIPO FROM VELDA_FIN.HISTORICO_BLOQUEIO_CLIENTE H\n"
                       " WHERE H.CODIGO_CLIENTE = :CLIENTE\n"
                       "   AND H.DATA = (SELECT MAX(H2.DATA) FROM VELDA_FIN.HISTORICO_BLOQUEIO_CLIENTE H2\n"
                       "                  WHERE H2.CODIGO_CLIENTE = H.CODIGO_CLIENTE)\n"
                       " ORDER BY H.ID_HISTORICO_BLOQUEIO DESC"),
        {{"CLIENTE", cliente}});
    if (!bloqueio->IsEmpty() &&
        bloqueio->FieldByName(QStringLiteral("TIPO"))->AsString() == QLatin1String("B"))
        Recusa(QStringLiteral("Não é possível realizar esta operação com um Cliente Bloqueado!"),
               ui::mtError);
    // The agent comes from the header, not from the client. With no agent yet, the comparison with
    // NULL finds no link and the client is refused, so the agent has to be entered first.
    if (Consulta(QStringLiteral("SELECT 1 FROM VELDA_FIN.CLIENTE_REPRESENTANTE\n"
                                " WHERE CODIGO_CLIENTE = :CLIENTE AND CODIGO_REPRESENTANTE = :REPRESENTANTE"),
                 {{"CLIENTE", cliente},
                  {"REPRESENTANTE", pedido.FieldByName(QStringLiteral("CODIGO_REPRESENTANTE"))->Value()}})
            ->IsEmpty())
        Recusa(QStringLiteral("Esse Cliente não é desse Representante!"), ui::mtError);

    // The checks are passed and the header may change. CODIGO_CLIENTE goes in before the calls
    // below because AbreCreditoCliente reads it from the record.
    pedido.FieldByName(QStringLiteral("CODIGO_CLIENTE"))->SetValue(cliente);
    pedido.FieldByName(QStringLiteral("NOME_FANTASIA_CLIENTE"))
        ->SetValue(BuscaValorCampo(QStringLiteral("VELDA_VEN.ENTIDADE"), QStringLiteral("NOME_FANTASIA"),
                                   QStringLiteral("ID_ENTIDADE"), idEntidade));
    PreparaDescontos();
    AbreCreditoCliente();

    const QVariant empresa = pedido.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value();
    // A client with commercial sections gets the price table from the chosen section, in
    // DBEdit9Exit, so the client's own table is not applied here.
    const bool temSecao =
        !Q_Cliente.IsEmpty() && Q_Cliente.FieldByName(QStringLiteral("TEM_SECAO"))->AsInteger() > 0;
    // A table already in the header is kept. The same holds for the payment condition and the
    // species below: the client's defaults fill gaps and do not replace what is there.
    if (!temSecao && pedido.FieldByName(QStringLiteral("NUMERO_TABELA"))->AsString().isEmpty()) {
        auto tabela = Consulta(
            QStringLiteral(
                "SELECT T.NUMERO_TABELA FROM VELDA_FIN.CLIENTE C\n"
                "  JOIN VELDA_VEN.TABELA_PRECO T ON T.SEQUENCIAL_TABELA_PRECO = C.SEQUENCIAL_TABELA_PRECO\n"
                " WHERE C.CODIGO_CLIENTE = :CLIENTE AND NVL(T.CANCELADO, 0) <> 1"),
            {{"CLIENTE", cliente}});
        if (!tabela->IsEmpty()) {
            const QVariant numero = tabela->FieldByName(QStringLiteral("NUMERO_TABELA"))->Value();
            pedido.FieldByName(QStringLiteral("NUMERO_TABELA"))->SetValue(numero);
            pedido.FieldByName(QStringLiteral("DESCRICAO_TABELA_PRECO"))->SetValue(DescricaoTabela(numero, empresa));
        }
        // A client with a table of its own is tied to it, so the edit and its lookup are switched
        // off; with none, or a cancelled one, they are open for the user to choose.
        HabilitaEdit(DBEdit5, B_TabelaPreco, tabela->IsEmpty());
    }
    if (pedido.FieldByName(QStringLiteral("CODIGO_CONDICAO_PAGAMENTO"))->AsString().isEmpty()) {
        auto condicoes = Consulta(CondicoesDoCliente, {{"CLIENTE", cliente}});
        // Filled in just when there is no choice to make. With one allowed condition it is taken;
        // with none or three the field stays empty for the user.
        if (condicoes->RecordCount() == 1) {
            pedido.FieldByName(QStringLiteral("CODIGO_CONDICAO_PAGAMENTO"))
                ->SetValue(condicoes->FieldByName(QStringLiteral("CODIGO_CONDICAO_PAGAMENTO"))->Value());
            pedido.FieldByName(QStringLiteral("DESCRICAO_CONDICAO_PAGAMENTO"))
                ->SetValue(condicoes->FieldByName(QStringLiteral("DESCRICAO"))->Value());
        }
    }
    if (pedido.FieldByName(QStringLiteral("ID_ESPECIE_COBRANCA"))->AsString().isEmpty()) {
        auto especies = Consulta(
            QStringLiteral(
                "SELECT EC.ID_ESPECIE_COBRANCA, E.DESCRICAO, NVL(EC.PADRAO, 0) PADRAO\n"
                "  FROM VELDA_FIN.ESPECIE_COBRANCA_CLIENTE EC\n"
                "  JOIN VELDA_FIN.ESPECIE_COBRANCA E ON E.ID_ESPECIE_COBRANCA = EC.ID_ESPECIE_COBRANCA\n"
                " WHERE EC.CODIGO_CLIENTE = :CLIENTE"),
            {{"CLIENTE", cliente}});
        // One species linked to the client is enough to make the client's list the valid one; with
        // none the agent's list applies. B_EspeciePagamentoClick and DBEdit11Exit both follow this
        // flag. It is worked out just when the header has no species yet; otherwise its earlier
        // value stands.
        especie_pagamento_cliente = especies->IsEmpty() ? 0 : 1;
        int padroes = 0;
        QVariant id, descricao;
        // Counts the species marked as default and keeps the last one seen. If species 3 and 7 are
        // both marked, in that order, "padroes" ends at 2 and "id" at 7.
        for (especies->First(); !especies->Eof(); especies->Next())
            if (especies->FieldByName(QStringLiteral("PADRAO"))->AsInteger() == 1) {
                ++padroes;
                id = especies->FieldByName(QStringLiteral("ID_ESPECIE_COBRANCA"))->Value();
                descricao = especies->FieldByName(QStringLiteral("DESCRICAO"))->Value();
            }
        // More than one default is ambiguous, so a species is written just when exactly one was
        // found; the user chooses in the other cases.
        if (especie_pagamento_cliente == 1 && padroes == 1) {
            pedido.FieldByName(QStringLiteral("ID_ESPECIE_COBRANCA"))->SetValue(id);
            pedido.FieldByName(QStringLiteral("DESCRICAO_ESPECIE_COBRANCA"))->SetValue(descricao);
        }
    }
    // Goes on to the next field to fill: the section when its panel is shown and open for input,
    // otherwise the category. After a lookup the focus would else stay in the client edit.
    if (pnlSecao->Visible() && DBEdit9->Enabled())
        Foca(DBEdit9);
    else if (DBEdit3->Enabled())
        Foca(DBEdit3);
}

// Fills the section's description and brings in the price table agreed for this client and
// section. It replaces the table already in the header, unlike the client's default table in
// DBEdit4Exit.
void TF_DevolucaoDigitacaoPedido::DBEdit9Exit(ui::Component&) {
    data::Query& pedido = Pedido();
    data::Field* secao = pedido.FieldByName(QStringLiteral("ID_SECAO_COMERCIAL"));
    if (!detalhe::EmEdicao(&pedido) || !Preenchido(secao) || !RegistroAlterado(&pedido)) return;
    // The price table is joined with LEFT JOIN so that a section without one is still found. Its
    // number and description then come back as NULL and empty the header's table fields.
    auto q = Consulta(
        QStringLiteral(
            "SELECT S.DESCRICAO, T.NUMERO_TABELA, T.DESCRICAO DESCRICAO_TABELA\n"
            "  FROM VELDA_VEN.SECAO_COMERCIAL_CLIENTE SC\n"
            "  JOIN VELDA_VEN.SECAO_COMERCIAL S ON S.ID_SECAO_COMERCIAL = SC.ID_SECAO_COMERCIAL\n"
            "  LEFT JOIN VELDA_VEN.TABELA_PRECO T ON T.SEQUENCIAL_TABELA_PRECO = SC.SEQUENCIAL_TABELA_PRECO\n"
            " WHERE SC.CODIGO_CLIENTE = :CLIENTE AND SC.ID_SECAO_COMERCIAL = :SECAO"),
        {{"CLIENTE", pedido.FieldByName(QStringLiteral("CODIGO_CLIENTE"))->Value()},
         {"SECAO", secao->Value()}});
    // A section not linked to the client brings no message and no change: the description and
    // table in the header stay as they were.
    if (q->IsEmpty()) return;
    pedido.FieldByName(QStringLiteral("DESCRICAO_SECAO_COMERCIAL"))
        ->SetValue(q->FieldByName(QStringLiteral("DESCRICAO"))->Value());
    pedido.FieldByName(QStringLiteral("NUMERO_TABELA"))
        ->SetValue(q->FieldByName(QStringLiteral("NUMERO_TABELA"))->Value());
    pedido.FieldByName(QStringLiteral("DESCRICAO_TABELA_PRECO"))
        ->SetValue(q->FieldByName(QStringLiteral("DESCRICAO_TABELA"))->Value());
}

// Accepts a category linked to the agent, the client or either of them, by the same mode that
// builds the lookup's list, and then fills its description.
void TF_DevolucaoDigitacaoPedido::DBEdit3Exit(ui::Component&) {
    data::Query& pedido = Pedido();
    data::Field* categoria = pedido.FieldByName(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"));
    if (!detalhe::EmEdicao(&pedido) || !Preenchido(categoria) || !RegistroAlterado(&pedido)) return;
    const QString agente = QStringLiteral(
        "EXISTS (SELECT 1 FROM VELDA_VEN.CATEGORIA_PEDIDO_REPRESENTANTE CR WHERE "
        "CR.SEQUENCIAL_CATEGORIA_PEDIDO = "
        "C.SEQUENCIAL_CATEGORIA_PEDIDO AND CR.CODIGO_REPRESENTANTE = :REPRESENTANTE)");
    const QString cliente = QStringLiteral(
        "EXISTS (SELECT 1 FROM VELDA_VEN.CATEGORIA_PEDIDO_CLIENTE CC WHERE CC.SEQUENCIAL_CATEGORIA_PEDIDO = "
        "C.SEQUENCIAL_CATEGORIA_PEDIDO AND CC.CODIGO_CLIENTE = :CLIENTE)");
    // A mode outside 0 to 3 is treated as 0, the agent's categories, just as the default case of
    // B_CategoriaClick does.
    const int modo = vFiltroCategoriaVenda >= 0 && vFiltroCategoriaVenda <= 3 ? vFiltroCategoriaVenda : 0;
    // Modes 2 and 3 differ just in the sorting of the lookup, so here they share one condition.
    // Its brackets are needed because the text is put after an AND: without them the OR would let
    // the client's link alone satisfy the WHERE, whatever category was typed.
    const QString vinculo = modo == 0   ? agente
                            : modo == 1 ? cliente
                                        : QStringLiteral("(%1 OR %2)").arg(agente, cliente);
    // Agent and client are both passed in every mode; Consulta leaves out the one that the chosen
    // condition does not mention.
    if (Consulta(
            QStringLiteral(
                "SELECT 1 FROM VELDA_VEN.CATEGORIA_PEDIDO C WHERE C.SEQUENCIAL_CATEGORIA_PEDIDO = :CATEGORIA "
                "AND ") +
                vinculo,
            {{"CATEGORIA", categoria->Value()},
             {"REPRESENTANTE", pedido.FieldByName(QStringLiteral("CODIGO_REPRESENTANTE"))->Value()},
             {"CLIENTE", pedido.FieldByName(QStringLiteral("CODIGO_CLIENTE"))->Value()}})
            ->IsEmpty()) {
        ui::MessageDlg(QStringLiteral("Essa Categoria não pertence a este Cliente ou Representante!"),
                       ui::mtWarning, {ui::mbOK});
        // The focus goes back after the message has been closed and before the Abort, which ends
        // the method with the old description still in place.
        Foca(DBEdit3);
        rtl::Abort();
    }
    pedido.FieldByName(QStringLiteral("DESCRICAO_CATEGORIA"))
        ->SetValue(BuscaValorCampo(QStringLiteral("VELDA_VEN.CATEGORIA_PEDIDO"), QStringLiteral("DESCRICAO"),
                                   QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"), categoria->Value()));
}

// Checks that the price table is linked to the order's agent before showing its description. A
// change of agent does not run this step by itself: it runs when this edit is left or a table is
// chosen.
void TF_DevolucaoDigitacaoPedido::DBEdit5Exit(ui::Component&) {
    data::Query& pedido = Pedido();
    data::Field* numero = pedido.FieldByName(QStringLiteral("NUMERO_TABELA"));
    if (!detalhe::EmEdicao(&pedido) || !Preenchido(numero) || !RegistroAlterado(&pedido)) return;
    const QVariant empresa = pedido.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value();
    // The company takes part in the check just for decentralised tables; its value is passed in
    // either case and ignored when the SQL has no :EMPRESA.
    if (Consulta(
            QStringLiteral("SELECT 1 FROM VELDA_VEN.TABELA_PRECO T\n"
                           "  JOIN VELDA_VEN.TABELA_PRECO_REPRESENTANTE TR ON TR.SEQUENCIAL_TABELA_PRECO = "
                           "T.SEQUENCIAL_TABELA_PRECO\n"
                           " WHERE T.NUMERO_TABELA = :NUMERO AND TR.CODIGO_REPRESENTANTE = :REPRESENTANTE") +
                (tabela_preco_descentralizada == 1 ? QStringLiteral(" AND T.CODIGO_EMPRESA = :EMPRESA")
                                                   : QString()),
            {{"NUMERO", numero->Value()},
             {"REPRESENTANTE", pedido.FieldByName(QStringLiteral("CODIGO_REPRESENTANTE"))->Value()},
             {"EMPRESA", empresa}})
            ->IsEmpty())
        Recusa(QStringLiteral("Essa Tabela de Preço não pertence a este Representante!"), ui::mtError);
    // The description is sought within the order's company, whether or not the check above was
    // limited to it.
    pedido.FieldByName(QStringLiteral("DESCRICAO_TABELA_PRECO"))->SetValue(DescricaoTabela(numero->Value(), empresa));
}

void TF_DevolucaoDigitacaoPedido::DBEdit6Exit(ui::Component&) {
    data::Query& pedido = Pedido();
    data::Field* codigo = pedido.FieldByName(QStringLiteral("CODIGO_CONDICAO_PAGAMENTO"));
    // There is no test for an altered record, so a filled condition is checked against the client
    // each time the edit is left during editing.
    if (!detalhe::EmEdicao(&pedido) || !Preenchido(codigo)) return;
    // The code's condition is joined on with AND, which works because the shared SELECT ends in
    // its WHERE clause. An ORDER BY or GROUP BY added to that constant would break this query.
    auto q = Consulta(CondicoesDoCliente + QStringLiteral(" AND CP.CODIGO_CONDICAO_PAGAMENTO = :CODIGO"),
        {{"CODIGO", codigo->Value()},
         {"CLIENTE", pedido.FieldByName(QStringLiteral("CODIGO_CLIENTE"))->Value()}});
    if (q->IsEmpty())
        Recusa(QStringLiteral("Esta Condição de Pagamento não é autorizada para este Cliente!"), ui::mtError);
    pedido.FieldByName(QStringLiteral("DESCRICAO_CONDICAO_PAGAMENTO"))
        ->SetValue(q->FieldByName(QStringLiteral("DESCRICAO"))->Value());
}

// Checks the species against the list in force, the client's or the agent's. The flag is the one
// B_EspeciePagamentoClick uses, so a species chosen there is accepted here as long as client and
// agent stay the same.
void TF_DevolucaoDigitacaoPedido::DBEdit11Exit(ui::Component&) {
    data::Query& pedido = Pedido();
    data::Field* especie = pedido.FieldByName(QStringLiteral("ID_ESPECIE_COBRANCA"));
    if (!detalhe::EmEdicao(&pedido) || !Preenchido(especie) || !RegistroAlterado(&pedido)) return;
    if (especie_pagamento_cliente == 1) {
        if (Consulta(
                QStringLiteral(
                    "SELECT 1 FROM VELDA_FIN.ESPECIE_COBRANCA_CLIENTE WHERE ID_ESPECIE_COBRANCA = :ESPECIE "
                    "AND CODIGO_CLIENTE = :CLIENTE"),
                {{"ESPECIE", especie->Value()},
                 {"CLIENTE", pedido.FieldByName(QStringLiteral("CODIGO_CLIENTE"))->Value()}})
                ->IsEmpty())
            Recusa(QStringLiteral("Essa Espécie de Pagamento não é autorizada para este Cliente!"),
                   ui::mtError);
    } else if (Consulta(
                   QStringLiteral(
                       "SELECT 1 FROM VELDA_FIN.ESPECIE_COBRANCA_REPRES WHERE ID_ESPECIE_COBRANCA = :ESPECIE "
                       "AND CODIGO_REPRESENTANTE = :REPRESENTANTE"),
                   {{"ESPECIE", especie->Value()},
                    {"REPRESENTANTE", pedido.FieldByName(QStringLiteral("CODIGO_REPRESENTANTE"))->Value()}})
                   ->IsEmpty()) {
        Recusa(QStringLiteral("Essa Espécie de Pagamento não é desse Representante!"), ui::mtError);
    }
    // Reached just for an accepted species, since both refusals above abort. The description comes
    // from the general table of species, as the link tables are queried just for the permission.
    pedido.FieldByName(QStringLiteral("DESCRICAO_ESPECIE_COBRANCA"))
        ->SetValue(BuscaValorCampo(QStringLiteral("VELDA_FIN.ESPECIE_COBRANCA"), QStringLiteral("DESCRICAO"),
                                   QStringLiteral("ID_ESPECIE_COBRANCA"), especie->Value()));
}
