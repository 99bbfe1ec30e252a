// The order detail's header lines: representative, sales team, client and commercial section.

#include <QSet>

#include "core/U_DataModule_Library.h"
#include "core/U_PesquisaGlobal5.h"
#include "core/U_VELDA.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Variants.h"
#include "sales/orders/U_DigitacaoPedido.h"
#include "sales/orders/U_DigitacaoPedidoDetalhe.h"
#include "sales/orders/U_DigitacaoPedidoDetalhe_Consulta.h"

namespace {

using pedido_detalhe::Binds;
using pedido_detalhe::vazio;
using pedido_detalhe::abreConsulta;

// Filled and not 0.
bool informado(const QVariant& v) {
    // The value is compared as text, so a numeric 0 and a typed " 0 " both count as not filled, as
    // does an empty value.
    return !vazio(v) && v.toString().trimmed() != QLatin1String("0");
}

// Distinct values of a column over the rows; the query is back on its first row.
int contaDistintos(data::Query& Q, const QString& campo) {
    // Counts over the text of each value: rows A, A, B give 2, and an empty query gives 0. The
    // whole result is read and then rewound, and callers depend on that rewind because they read
    // the first row right after the count.
    QSet<QString> vistos;
    for (Q.First(); !Q.Eof(); Q.Next()) vistos.insert(Q.FieldByName(campo)->AsString());
    Q.First();
    return int(vistos.size());
}

constexpr int VK_ESCAPE = 27;
constexpr int VK_F3 = 114;

using pedido_detalhe::kVinculoAtual;

// The search dialog takes its parameters as ValoresPesquisa, while abreConsulta takes Binds; this
// conversion lets both be written with the same brace list. The order of the pairs is kept.
ValoresPesquisa valores(Binds binds) {
    ValoresPesquisa p;
    for (const auto& [nome, valor] : binds) p.emplace_back(QLatin1String(nome), valor);
    return p;
}

}  // namespace

// ---- Client line ----------------------------------------------------------------------------------------

void TF_DigitacaoPedidoDetalhe::DBEdit4Enter(ui::Component&) {
    // Remembers the code the client line had when it gained the focus. DBEdit4Exit compares it
    // with the code found on leaving, to decide whether the region, the credit limit state and the
    // freight mode have to be renewed.
    vcodClienteAntigo = F("CODIGO_ENTIDADE_CLIENTE")->Value();
}

// F3 acts only while the search button is enabled, so a locked client line cannot be changed
// through the keyboard. Escape goes back to the representative edit, or to the client panel when
// that edit cannot take the focus.
void TF_DigitacaoPedidoDetalhe::DBEdit4KeyDown(ui::Control&, int& key, ui::TShiftState) {
    if (key == VK_F3 && B_Cliente->Enabled()) {
        B_Cliente->Click();
    } else if (key == VK_ESCAPE) {
        if (DBEdit1->CanFocus())
            FocaSePuder(DBEdit1);
        else
            FocaSePuder(Panel_Cliente);
    }
}

// The selection of key 2: the regions the order's representative serves, 0 when none.
static void regioesDoRepresentante(const QVariant& representante) {
    // The selection is emptied first, because regions left under key 2 by an earlier lookup would
    // otherwise widen the client filter of the next one.
    LimpaClausulaIn(2);
    auto Q = abreConsulta(QStringLiteral("SELECT DISTINCT SEQUENCIAL_REGIAO_VENDA FROM VELDA_FIN.REGIAO_REPRESENTANTE\n"
                                         " WHERE CODIGO_ENTIDADE = :REPRESENTANTE"),
                          {{"REPRESENTANTE", representante}});
    if (Q->IsEmpty()) InsereClausulaIn(2, 0);
    for (; !Q->Eof(); Q->Next()) InsereClausulaIn(2, Q->Fields(0)->Value());
    // Read only by the customer lookups; inside the detail's transaction it goes with that one.
    Data_Base().CommitAtOnce();
}

// Searches for a client with a filter that depends on the screen mode and on what the header
// already holds, then stores the chosen code and runs the same follow-up as a typed one. In mode R
// the filter combines representative and region; in the other modes the representative alone
// narrows the list, and only when one is set.
void TF_DigitacaoPedidoDetalhe::B_ClienteClick(ui::Component&) {
    FocaSePuder(DBEdit4);
    const QString colunas = QStringLiteral(
        "SELECT DISTINCT E.CODIGO_ENTIDADE \"Código\", E.FANTASIA \"Fantasia\", E.NOME \"Razão Social\", E.CPF_CNPJ \"CNPJ\"\n"
        "  FROM VELDA_FIN.CLIENTE C, VELDA_FIN.CLIENTE_REPRESENTANTE CR, VELDA_VEN.V_ENTIDADE E\n"
        " WHERE CR.CODIGO_CLIENTE = C.CODIGO_CLIENTE AND E.ID_ENTIDADE = C.ID_ENTIDADE\n");
    const bool modoRegiao = vFiltro_digitacao_pedido == QLatin1String("R");
    QString sql = colunas;
    ValoresPesquisa parametros;
    bool rodaSaida = false;
    // In mode R without a representative the list stays unfiltered, and IdentificaCliente later
    // derives the region from the chosen client. Outside mode R the current link to the
    // representative is required as soon as the order has one.
    if (!modoRegiao || vazio(F("CODIGO_ENTIDADE_REPRESENTANTE")->Value())) {
        if (!modoRegiao && !F("CODIGO_REPRESENTANTE")->IsNull()) {
            sql += QStringLiteral("   AND CR.CODIGO_REPRESENTANTE = :REPRESENTANTE AND ") + QLatin1String(kVinculoAtual) + '\n';
            parametros = valores({{"REPRESENTANTE", F("CODIGO_REPRESENTANTE")->Value()}});
        }
    } else if (informado(F("SEQUENCIAL_REGIAO_VENDA")->Value())) {
        sql += QStringLiteral("   AND CR.CODIGO_REPRESENTANTE = :REPRESENTANTE AND ") + QLatin1String(kVinculoAtual) +
               QStringLiteral("\n   AND C.SEQUENCIAL_REGIAO_VENDA = :REGIAO\n");
        parametros = valores({{"REPRESENTANTE", F("CODIGO_REPRESENTANTE")->Value()},
                              {"REGIAO", F("SEQUENCIAL_REGIAO_VENDA")->Value()}});
        rodaSaida = true;
    } else {
        // Must run before the search opens, since the SQL added below reads the regions from
        // CLAUSULA_IN. It covers the case of a known representative with no region on the order: a
        // client from any region that representative serves qualifies.
        regioesDoRepresentante(F("CODIGO_ENTIDADE_REPRESENTANTE")->Value());
        sql += QStringLiteral("   AND CR.CODIGO_REPRESENTANTE = :REPRESENTANTE AND ") + QLatin1String(kVinculoAtual) +
               QStringLiteral("\n   AND C.SEQUENCIAL_REGIAO_VENDA IN (SELECT NUMERO FROM VELDA.CLAUSULA_IN WHERE CHAVE = 2)\n");
        parametros = valores({{"REPRESENTANTE", F("CODIGO_REPRESENTANTE")->Value()}});
        rodaSaida = true;
    }
    sql += QStringLiteral(" ORDER BY E.FANTASIA");
    QVariant codigo;
    F_PesquisaGlobal5->Open(sql, parametros, 1, codigo, QString(), pgWordSearch, 3, 2);
    // An empty code means nothing was chosen. Returning here, before Edit, keeps a cancelled
    // search from putting the order into edit state.
    if (vazio(codigo)) return;
    if (!EmEdicaoOuInsercao()) MainTable->Edit();
    F("CODIGO_ENTIDADE_CLIENTE")->SetValue(codigo);
    // With a representative known in mode R the full exit handler runs, with its ownership check
    // and defaults. In the other cases IdentificaCliente resolves client and region first, and it
    // calls the exit handlers itself once it finds a single representative.
    if (rodaSaida)
        DBEdit4Exit(*DBEdit4);
    else
        IdentificaCliente();
}

// Completes the header starting from the client: it loads the client's record, takes over its
// sales region and then looks for the representatives that serve the client in that region. It
// stops with a message and Abort when the client has no region or when no representative matches,
// so the steps after the call in DBEdit4Exit do not run.
void TF_DigitacaoPedidoDetalhe::IdentificaCliente() {
    if (!vazio(F("CODIGO_ENTIDADE_CLIENTE")->Value()) && RegistroAlterado(MainTable) && !sair) {
        AbreCliente();
        F("CODIGO_CLIENTE")->SetValue(Q_Cliente->FieldByName(QStringLiteral("CODIGO_CLIENTE"))->Value());
        F("NOME_CLIENTE")->SetValue(Q_Cliente->FieldByName(QStringLiteral("NOME"))->Value());
        v_UF_Cliente = Q_Cliente->FieldByName(QStringLiteral("UF"))->AsString();
    }
    // The region is read from the client's record on each call and replaces the one on the order.
    // It is looked up by CODIGO_CLIENTE, so that field has to be set by the block above before
    // this line.
    const QVariant regiao = BuscaValorCampo(QStringLiteral("VELDA_FIN.CLIENTE"), QStringLiteral("SEQUENCIAL_REGIAO_VENDA"),
                                            QStringLiteral("CODIGO_CLIENTE"), F("CODIGO_CLIENTE")->Value());
    if (vazio(regiao)) {
        ui::MessageDlg(QStringLiteral(" Este cliente não tem uma região de venda cadastrada.\r Cadastre uma região para o "
                                      "cliente ou informe uma região \r na tela de seleção de pedidos."),
                       ui::mtInformation, {ui::mbOK});
        rtl::Abort();
    }
    F("SEQUENCIAL_REGIAO_VENDA")->SetValue(regiao);
    F("REGIAO_VENDA")->SetValue(BuscaValorCampo(QStringLiteral("VELDA_FIN.REGIAO_VENDA"), QStringLiteral("NOME"),
                                                QStringLiteral("SEQUENCIAL_REGIAO_VENDA"), regiao));
    // Each row pairs the client with one representative that has a current link to it, serves the
    // region and whose region has at least one user assigned. The count below therefore works on
    // representatives, not on links: two links to the same representative still count as one.
    auto Q = abreConsulta(
        QStringLiteral("SELECT DISTINCT EC.CODIGO_ENTIDADE, RR.CODIGO_ENTIDADE ENTIDADE_REPRESENTANTE\n"
                       "  FROM VELDA_FIN.CLIENTE C, VELDA_VEN.ENTIDADE EC, VELDA_FIN.CLIENTE_REPRESENTANTE CR,\n"
                       "       VELDA_FIN.REPRESENTANTE R, VELDA_VEN.ENTIDADE ER, VELDA_FIN.REGIAO_REPRESENTANTE RR\n"
                       " WHERE EC.ID_ENTIDADE = C.ID_ENTIDADE AND CR.CODIGO_CLIENTE = C.CODIGO_CLIENTE\n"
                       "   AND ") +
            QLatin1String(kVinculoAtual) +
            QStringLiteral("\n   AND R.CODIGO_REPRESENTANTE = CR.CODIGO_REPRESENTANTE AND ER.ID_ENTIDADE = R.ID_ENTIDADE\n"
                           "   AND RR.CODIGO_ENTIDADE = ER.CODIGO_ENTIDADE AND RR.SEQUENCIAL_REGIAO_VENDA = :REGIAO\n"
                           "   AND EXISTS (SELECT 1 FROM VELDA_FIN.REGIAO_USUARIO RU\n"
                           "                WHERE RU.SEQUENCIAL_REGIAO_VENDA = RR.SEQUENCIAL_REGIAO_VENDA)\n"
                           "   AND C.CODIGO_CLIENTE = :CLIENTE"),
        {{"REGIAO", regiao}, {"CLIENTE", F("CODIGO_CLIENTE")->Value()}});
    if (Q->IsEmpty()) {
        ui::MessageDlg(QStringLiteral("Não existe Representante relacionado com este cliente!"), ui::mtWarning, {ui::mbOK});
        if (DBEdit4->CanFocus())
            FocaSePuder(DBEdit4);
        else
            FocaSePuder(Panel_Cliente);
        rtl::Abort();
    }
    // Two rows for representative 10 give 1 and allow the representative to be taken over; one row
    // for 10 and one for 20 give 2 and leave the choice to the user. The count also puts the query
    // back on the first row, which is read below.
    const int qtdeAgente = contaDistintos(*Q, QStringLiteral("ENTIDADE_REPRESENTANTE"));
    if (!DBEdit1->Text().trimmed().isEmpty() && qtdeAgente == 1) {
        F("CODIGO_ENTIDADE_REPRESENTANTE")->SetValue(Q->FieldByName(QStringLiteral("ENTIDADE_REPRESENTANTE"))->Value());
        // The representative's handler goes first because it fills CODIGO_REPRESENTANTE, which the
        // client handler binds in ClienteDoRepresentante. The calls do not recurse endlessly:
        // DBEdit4Exit comes back to IdentificaCliente only while the representative is empty, and
        // it has just been set.
        DBEdit1Exit(*DBEdit1);
        DBEdit4Exit(*DBEdit4);
    }
}

// Tells whether the client on the order has a current link to its representative and, in mode R,
// also lies in an accepted region. It shows its own message and moves the focus on a refusal; the
// caller only has to stop.
bool TF_DigitacaoPedidoDetalhe::ClienteDoRepresentante() {
    const bool modoRegiao = vFiltro_digitacao_pedido == QLatin1String("R");
    QString sql = QStringLiteral("SELECT 1 FROM VELDA_FIN.CLIENTE_REPRESENTANTE CR, VELDA_FIN.CLIENTE C, VELDA_VEN.ENTIDADE E\n"
                                 " WHERE CR.CODIGO_CLIENTE = C.CODIGO_CLIENTE AND E.ID_ENTIDADE = C.ID_ENTIDADE\n"
                                 "   AND E.CODIGO_ENTIDADE = :CLIENTE AND CR.CODIGO_REPRESENTANTE = :REPRESENTANTE AND ") +
                  QLatin1String(kVinculoAtual);
    // Outside mode R the link alone decides and the refused code stays in the field. In mode R the
    // refused code is cleared as well.
    if (!modoRegiao) {
        const bool ok = !abreConsulta(sql, {{"CLIENTE", F("CODIGO_ENTIDADE_CLIENTE")->Value()},
                                            {"REPRESENTANTE", F("CODIGO_REPRESENTANTE")->Value()}})
                             ->IsEmpty();
        if (!ok) {
            ui::MessageDlg(QStringLiteral("Este Cliente não é deste Representante!"), ui::mtWarning, {ui::mbOK});
            FocaSePuder(DBEdit4);
        }
        return ok;
    }
    // Relies on DBEdit4Exit having stored vcodClienteNovo before the call. The order's region is
    // used as a filter only for an unchanged client, because after a change it still belongs to
    // the previous one; the regions served by the representative are accepted then.
    const bool mesmoCliente = rtl::VarToStr(vcodClienteAntigo) == rtl::VarToStr(vcodClienteNovo);
    std::unique_ptr<data::Query> Q;
    if (F("SEQUENCIAL_REGIAO_VENDA")->AsFloat() > 0 && mesmoCliente) {
        Q = abreConsulta(sql + QStringLiteral("\n   AND C.SEQUENCIAL_REGIAO_VENDA = :REGIAO"),
                         {{"CLIENTE", F("CODIGO_ENTIDADE_CLIENTE")->Value()},
                          {"REPRESENTANTE", F("CODIGO_REPRESENTANTE")->Value()},
                          {"REGIAO", F("SEQUENCIAL_REGIAO_VENDA")->Value()}});
    } else {
        regioesDoRepresentante(F("CODIGO_ENTIDADE_REPRESENTANTE")->Value());
        Q = abreConsulta(sql + QStringLiteral("\n   AND C.SEQUENCIAL_REGIAO_VENDA IN "
                                              "(SELECT NUMERO FROM VELDA.CLAUSULA_IN WHERE CHAVE = 2)"),
                         {{"CLIENTE", F("CODIGO_ENTIDADE_CLIENTE")->Value()},
                          {"REPRESENTANTE", F("CODIGO_REPRESENTANTE")->Value()}});
    }
    if (!Q->IsEmpty()) return true;
    ui::MessageDlg(QStringLiteral("Este Cliente não é deste Representante ou o Cliente não pertence a Região de Venda "
                                  "informada!"),
                   ui::mtWarning, {ui::mbOK});
    F("CODIGO_ENTIDADE_CLIENTE")->Clear();
    FocaSePuder(DBEdit4);
    return false;
}

// The central step of the header: leaving the client line validates the client and fills what
// follows from it. The numbered steps depend on each other, since later ones read fields and flags
// set by earlier ones. It is also called directly by the searches, by IdentificaCliente and after
// a change of representative, so it must cope with running when the client has not changed.
void TF_DigitacaoPedidoDetalhe::DBEdit4Exit(ui::Component&) {
    if (!MainTable || !MainTable->Active()) return;
    // Locked once the order has items: losing the focus then is no customer entry (it would drop the
    // species typed with the header).
    if (!DBEdit4->Enabled()) return;
    // 1. An emptied client edit empties the client, without checks.
    if (DBEdit4->Text().trimmed().isEmpty() && vazio(F("CODIGO_ENTIDADE_CLIENTE")->Value())) {
        // The fields are emptied only while the record can be written; in browse state the handler
        // just leaves. The entity id becomes 0, not null, unlike the client code and name.
        if (EmEdicaoOuInsercao()) {
            F("CODIGO_CLIENTE")->Clear();
            F("NOME_CLIENTE")->Clear();
            v_UF_Cliente.clear();
            F("ID_ENTIDADE_CLIENTE")->SetAsInteger(0);
        }
        return;
    }
    // Both flags keep the state from before IdentificaCliente. If that call finds the
    // representative, it has already run this handler in a nested call, and the old false value
    // keeps step 4 from repeating the work here.
    const bool representante = !vazio(F("CODIGO_ENTIDADE_REPRESENTANTE")->Value());
    const bool cliente = !vazio(F("CODIGO_ENTIDADE_CLIENTE")->Value());
    // 2.
    if (!representante && cliente && RegistroAlterado(MainTable)) IdentificaCliente();
    // 3.
    vcodClienteNovo = F("CODIGO_ENTIDADE_CLIENTE")->Value();
    // 4.
    if (representante && cliente && RegistroAlterado(MainTable)) {
        // The refusal message has already been shown. Abort leaves the handler, so none of the
        // defaults below is derived from a client that was refused.
        if (!ClienteDoRepresentante()) rtl::Abort();
        if (!vazio(F("CODIGO_ENTIDADE_CLIENTE")->Value()) && RegistroAlterado(MainTable) && !sair) {
            // 4.3
            F("ID_ESPECIE_COBRANCA")->Clear();
            AbreCliente();
            F("CODIGO_CLIENTE")->SetValue(Q_Cliente->FieldByName(QStringLiteral("CODIGO_CLIENTE"))->Value());
            F("NOME_CLIENTE")->SetValue(Q_Cliente->FieldByName(QStringLiteral("NOME"))->Value());
            v_UF_Cliente = Q_Cliente->FieldByName(QStringLiteral("UF"))->AsString();
            F("ID_ENTIDADE_CLIENTE")->SetValue(Q_Cliente->FieldByName(QStringLiteral("ID_ENTIDADE"))->Value());
            Tab_Exp->SetTabVisible(v_UF_Cliente == QLatin1String("EX"));
            // 4.4
            if (!Q_Cliente->IsEmpty()) {
                ExibeCreditoRede();
                lblLimitePedido->SetCaption(
                    Q_Cliente->FieldByName(QStringLiteral("TIPO_LIMITE_PEDIDO"))->AsString() == QLatin1String("D")
                        ? QStringLiteral("Limite p/ Dia")
                        : QStringLiteral("Limite p/ Pedido"));
            }
            // 4.5
            Visualiza_Descontos();
            Cliente_OK = true;
            CarregaLocalEntrega();
            // 4.6 Region.
            const bool mesmoCliente = rtl::VarToStr(vcodClienteAntigo) == rtl::VarToStr(vcodClienteNovo);
            // The region stays only when the order has one and the client is the same. With region
            // 5 and client 120 left as 120, region 5 is kept; after a change from 120 to 130 the
            // region of client 130 is read, and a client without one stops the entry.
            if (!(F("SEQUENCIAL_REGIAO_VENDA")->AsFloat() > 0 && mesmoCliente)) {
                const QVariant regiao =
                    BuscaValorCampo(QStringLiteral("VELDA_FIN.CLIENTE"), QStringLiteral("SEQUENCIAL_REGIAO_VENDA"),
                                    QStringLiteral("CODIGO_CLIENTE"), F("CODIGO_CLIENTE")->Value());
                if (vazio(regiao)) {
                    ui::MessageDlg(QStringLiteral(" Este cliente não tem uma região de venda cadastrada.\r Cadastre uma "
                                                  "região para o cliente ou informe uma região \r na tela de seleção de "
                                                  "pedidos."),
                                   ui::mtInformation, {ui::mbOK});
                    rtl::Abort();
                }
                F("SEQUENCIAL_REGIAO_VENDA")->SetValue(regiao);
                F("REGIAO_VENDA")->SetValue(BuscaValorCampo(QStringLiteral("VELDA_FIN.REGIAO_VENDA"), QStringLiteral("NOME"),
                                                            QStringLiteral("SEQUENCIAL_REGIAO_VENDA"), regiao));
            }
            // 4.7 - 4.11 Defaults that follow from the client.
            PropoeCategoria();
            // A client with commercial sections gets its price table from the section, in
            // DBEdit9Exit, so no table is proposed for it here. Without sections there is nothing
            // to fill in on that line, and Secao_OK is set at once so that it does not hold up the
            // header.
            const bool temSecao = !Q_Cliente->IsEmpty() && Q_Cliente->FieldByName(QStringLiteral("TEM_SECAO"))->AsInteger() > 0;
            if (!temSecao) {
                Secao_OK = true;
                if ((F("NUMERO_TABELA")->IsNull() || RegistroAlterado(MainTable)) && !sair) PropoeTabelaPreco();
            }
            // The order of the proposals matters. The condition query binds the price table, so
            // the table has to be settled first; the species query in turn binds the payment
            // condition, so it comes after this line.
            if ((F("CODIGO_CONDICAO_PAGAMENTO")->IsNull() || RegistroAlterado(MainTable)) && !sair) PropoeCondicaoPagamento();
            PropoeEspecieCobranca();
            // 4.12
            if (!F("CODIGO_CLIENTE")->IsNull() && !VerificaEnderecos()) rtl::Abort();
            // 4.13
            pnlSituacaoPagamento->SetVisible(F("TIPO_ESPECIE_COBRANCA")->AsString() == QLatin1String("CT"));
            AjustaPainelSituacaoCliente();
            // 4.14 Header completion of a new order.
            if (Inserindo() && Agente_OK) {
                const std::pair<bool, ui::Control*> ordem[] = {
                    {Cliente_OK, DBEdit1},          {Secao_OK, DBEdit4},
                    {Categoria_OK, DBEdit9},        {TabelaPreco_OK, DBEdit3},
                    {CondicaoPagamento_OK, DBEdit5}, {EspeciePagamento_OK, DBEdit6},
                    {NotaDevolucao_Ok, DBEdit11},   {DataEntrega_OK, DBNotaDevolucao},
                    {QuantidadePrevista_OK, edtQuantidadePrevista},
                };
                // The first false flag in list order decides where the focus goes, and the
                // remaining entries are ignored. If none is false, foco stays null and the header
                // counts as complete, so a new order goes straight on to adding an item.
                ui::Control* foco = nullptr;
                for (const auto& [ok, controle] : ordem)
                    if (!ok) {
                        foco = controle;
                        break;
                    }
                if (!foco)
                    B_Adiciona->Click();
                else
                    FocaSePuder(foco);
            }
            // 4.15
            AtualizaEstadoFechamento();
        }
    }
    // 5 - 7
    Visualiza_Descontos();
    // Runs for any change between entering and leaving the line. The cleared flag marks the credit
    // limit update as not done for the new client, and the freight mode is loaded again for it.
    if (rtl::VarToStr(vcodClienteAntigo) != rtl::VarToStr(vcodClienteNovo)) {
        vExecutouAtualizacaoLimiteCredCliente = false;
        CarregaModalidadeFrete();
    }
    if (!F("CODIGO_ENTIDADE_CLIENTE")->AsString().trimmed().isEmpty()) AtualizaSituacaoCliente();
    // 8. The client's entity must be active.
    if (Cliente_OK) {
        // Standing outside step 4, this check also applies when the line is left without changes,
        // as long as Cliente_OK is set. A client deactivated in the meantime is thus refused on an
        // order entered earlier.
        const QVariant entidade = BuscaValorCampo(QStringLiteral("VELDA_FIN.CLIENTE"), QStringLiteral("ID_ENTIDADE"),
                                                  QStringLiteral("CODIGO_CLIENTE"), F("CODIGO_CLIENTE")->Value());
        if (EntidadeAtiva(entidade.toDouble()) == 0) {
            ui::MessageDlg(QStringLiteral("Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de "
                                          "Entidades! "),
                           ui::mtError, {ui::mbOK});
            rtl::Abort();
        }
    }
}

// Proposes the order category when the choice is clear: a single category exists, or the first row
// is marked as default. It leaves a filled category alone unless the record was changed.
void TF_DigitacaoPedidoDetalhe::PropoeCategoria() {
    if (!(F("SEQUENCIAL_CATEGORIA_PEDIDO")->IsNull() || RegistroAlterado(MainTable)) || sair) return;
    auto Q = std::make_unique<data::Query>(&Data_Base());
    Q->SQL().SetText(SqlCategorias(false, true));
    // The three values are offered by name and bound only where the text from SqlCategorias has
    // such a parameter, so a change in that SQL does not break this call through a missing name.
    for (const auto& [nome, valor] : std::initializer_list<std::pair<const char*, QVariant>>{
             {"EMPRESA", F("CODIGO_EMPRESA")->Value()},
             {"REPRESENTANTE", F("CODIGO_REPRESENTANTE")->Value()},
             {"CLIENTE", F("CODIGO_CLIENTE")->Value()}})
        if (auto* p = Q->Params().FindParam(QLatin1String(nome))) p->SetValue(valor);
    Q->Open();
    // The count rewinds the query, so the Padrão test below looks at the first row. One category
    // is taken even when it is not the default; with three of them and no default on the first
    // row, nothing is proposed and the user chooses.
    const int categorias = contaDistintos(*Q, QStringLiteral("Código"));
    if (!Q->IsEmpty() && (categorias == 1 || Q->FieldByName(QStringLiteral("Padrão"))->AsInteger() == 1) &&
        (Inserindo() || F("SEQUENCIAL_CATEGORIA_PEDIDO")->IsNull())) {
        F("SEQUENCIAL_CATEGORIA_PEDIDO")->SetValue(Q->FieldByName(QStringLiteral("Código"))->Value());
        F("DESCRICAO_CATEGORIA")->SetValue(Q->FieldByName(QStringLiteral("Descrição"))->Value());
        DBEdit3Exit(*DBEdit3);
    }
    // Taken from the field and not from the proposal, so a category that was on the order before
    // also counts as filled.
    Categoria_OK = F("SEQUENCIAL_CATEGORIA_PEDIDO")->AsFloat() > 0;
}

// The one place where both price table proposals write their result: the table's fields on the
// order, the flag that the table is settled, and the settings in the order list that follow from
// the table's quantity type.
void TF_DigitacaoPedidoDetalhe::TabelaDefinida(const QVariant& numero, const QString& descricao, const QString& tipoQtde,
                                               const QVariant& variacao) {
    F("NUMERO_TABELA")->SetValue(numero);
    F("DESCRICAO_TABELA_PRECO")->SetAsString(descricao);
    F("TIPO_QTDE_NEGOCIADA")->SetAsString(tipoQtde);
    F("VARIACAO_UNIDADE_VENDIDA")->SetValue(variacao);
    TabelaPreco_OK = true;
    if (auto* lista = Lista()) {
        // At most one of the two flags can be true, because the quantity type is either P or I,
        // and both need a variation of exactly 1. The columns below appear for any variation above
        // 0: type P with 2 leaves both flags false and still shows them.
        lista->vExibirQtdeNegociadaMixProduto = tipoQtde == QLatin1String("P") && variacao.toInt() == 1;
        lista->vQtdeNegociadaPorItem = tipoQtde == QLatin1String("I") && variacao.toInt() == 1;
    }
    MostraColunasVariacao(variacao.toInt() > 0);
}

// Looks for the price table in two places: the client's own tables first, then those of the
// representative. Cancelled tables are left out of both, and with decentralized tables only those
// of the selected company count.
void TF_DigitacaoPedidoDetalhe::PropoeTabelaPreco() {
    const bool descentralizada = Parametro(QStringLiteral("TABELA_PRECO_DESCENTRALIZADA")).toInt() == 1;
    const QString daEmpresa = descentralizada ? QStringLiteral("   AND TP.CODIGO_EMPRESA = :EMPRESA\n") : QString();
    // Builds the query for either link table. The fixed text refers to the link table as X, so the
    // table passed in de must carry that alias and onde must name its key column through it.
    auto tabelas = [&](const QString& de, const QString& onde, const QVariant& chave, const QString& ordem) {
        auto Q = std::make_unique<data::Query>(&Data_Base());
        Q->SQL().SetText(QStringLiteral("SELECT TP.NUMERO_TABELA, TP.DESCRICAO, TP.TIPO_QTDE_NEGOCIADA, "
                                        "TP.VARIACAO_UNIDADE_VENDIDA\n"
                                        "  FROM VELDA_VEN.TABELA_PRECO TP, ") +
                         de + QStringLiteral("\n WHERE X.SEQUENCIAL_TABELA_PRECO = TP.SEQUENCIAL_TABELA_PRECO AND ") + onde +
                         QStringLiteral(" = :CHAVE\n   AND NVL(TP.CANCELADO, 0) <> 1\n") + daEmpresa + ordem);
        Q->ParamByName(QStringLiteral("CHAVE"))->SetValue(chave);
        // The parameter exists in the SQL only when the tables are decentralized, so it may be
        // bound only then. The company comes from the order list if there is one, otherwise from
        // the order.
        if (descentralizada) Q->ParamByName(QStringLiteral("EMPRESA"))->SetValue(Lista() ? Lista()->EmpresaSelecionada()
                                                                                           : F("CODIGO_EMPRESA")->Value());
        Q->Open();
        return Q;
    };
    auto define = [&](data::Query& Q) {
        TabelaDefinida(Q.FieldByName(QStringLiteral("NUMERO_TABELA"))->Value(),
                       Q.FieldByName(QStringLiteral("DESCRICAO"))->AsString(),
                       Q.FieldByName(QStringLiteral("TIPO_QTDE_NEGOCIADA"))->AsString(),
                       Q.FieldByName(QStringLiteral("VARIACAO_UNIDADE_VENDIDA"))->Value());
    };
    auto Q = tabelas(QStringLiteral("VELDA_FIN.CLIENTE_TABELA_PRECO X"), QStringLiteral("X.CODIGO_CLIENTE"),
                     F("CODIGO_CLIENTE")->Value(), QStringLiteral(" ORDER BY NVL(X.PADRAO, 0) DESC"));
    // Default tables sort first, so the first row is the client's default where one exists. A
    // single table locks the line; with two or more the first is proposed and the line stays open
    // for another choice.
    if (!Q->IsEmpty()) {
        define(*Q);
        Trava(DBEdit5, B_TabelaPreco, Q->RecordCount() < 2);
    } else {
        Trava(DBEdit5, B_TabelaPreco, false);
    }
    // A number already on the order ends the proposal too, so the representative's tables are
    // consulted only when the field is still empty after the client's turn.
    if (!F("NUMERO_TABELA")->IsNull()) return;
    auto R = tabelas(QStringLiteral("VELDA_VEN.TABELA_PRECO_REPRESENTANTE X"), QStringLiteral("X.CODIGO_REPRESENTANTE"),
                     F("CODIGO_REPRESENTANTE")->Value(), QString());
    // Only a single table of the representative is taken over, and it locks the line. With two or
    // more none is preferred: the number stays empty and the user has to choose.
    const int qtde = R->IsEmpty() ? 0 : R->RecordCount();
    if (qtde == 1) {
        define(*R);
        Trava(DBEdit5, B_TabelaPreco, true);
    } else if (qtde == 0) {
        Trava(DBEdit5, B_TabelaPreco, false);
    }
}

// Proposes the payment condition among those linked to the client's situation that the order's
// price table permits. How the table permits them depends on its type: CA lists them in
// TABELA_PRECO_CONDICAO, CO has them on its price items, and UN accepts any.
void TF_DigitacaoPedidoDetalhe::PropoeCondicaoPagamento() {
    const QString sql = QStringLiteral(
        "SELECT CP.CODIGO_CONDICAO_PAGAMENTO, CP.DESCRICAO, CP.SEQUENCIAL_CONDICAO_PAGAMENTO\n"
        "  FROM VELDA_FIN.CONDICAO_SITUACAO CS, VELDA_VEN.CONDICAO_PAGAMENTO CP, VELDA_FIN.CLIENTE C\n"
        " WHERE CS.SEQUENCIAL_CONDICAO_PAGAMENTO = CP.SEQUENCIAL_CONDICAO_PAGAMENTO\n"
        "   AND CS.SEQUENCIAL_SITUACAO_CLIENTE = C.SEQUENCIAL_SITUACAO_CLIENTE AND C.CODIGO_CLIENTE = :CLIENTE\n"
        "   AND (EXISTS (SELECT 1 FROM VELDA_VEN.TABELA_PRECO TP, VELDA_VEN.TABELA_PRECO_CONDICAO TPC\n"
        "                 WHERE TP.NUMERO_TABELA = :TABELA AND TP.TIPO = 'CA'\n"
        "                   AND TPC.SEQUENCIAL_TABELA_PRECO = TP.SEQUENCIAL_TABELA_PRECO\n"
        "                   AND TPC.SEQUENCIAL_CONDICAO_PAGAMENTO = CP.SEQUENCIAL_CONDICAO_PAGAMENTO)\n"
        "     OR EXISTS (SELECT 1 FROM VELDA_VEN.TABELA_PRECO TP, VELDA_VEN.ITEM_PRECO IP\n"
        "                 WHERE TP.NUMERO_TABELA = :TABELA AND TP.TIPO = 'CO'\n"
        "                   AND IP.SEQUENCIAL_TABELA_PRECO = TP.SEQUENCIAL_TABELA_PRECO\n"
        "                   AND IP.SEQUENCIAL_CONDICAO_PAGAMENTO = CP.SEQUENCIAL_CONDICAO_PAGAMENTO)\n"
        "     OR EXISTS (SELECT 1 FROM VELDA_VEN.TABELA_PRECO TP WHERE TP.NUMERO_TABELA = :TABELA AND TP.TIPO = 'UN'))\n");
    // The table's number appears three times in the SQL and is bound once, by name. While the
    // order has no price table none of the three EXISTS can match, so the result is empty and the
    // condition ends up cleared.
    const Binds binds{{"CLIENTE", F("CODIGO_CLIENTE")->Value()}, {"TABELA", F("NUMERO_TABELA")->Value()}};
    auto define = [this](data::Query& Q) {
        F("CODIGO_CONDICAO_PAGAMENTO")->SetValue(Q.FieldByName(QStringLiteral("CODIGO_CONDICAO_PAGAMENTO"))->Value());
        F("DESCRICAO_CONDICAO_PAGAMENTO")->SetValue(Q.FieldByName(QStringLiteral("DESCRICAO"))->Value());
        F("SEQUENCIAL_CONDICAO_PAGAMENTO")
            ->SetValue(BuscaValorCampo(QStringLiteral("VELDA_VEN.CONDICAO_PAGAMENTO"), QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO"),
                                       QStringLiteral("CODIGO_CONDICAO_PAGAMENTO"),
                                       Q.FieldByName(QStringLiteral("CODIGO_CONDICAO_PAGAMENTO"))->Value()));
    };
    auto Q = abreConsulta(sql, binds);
    // A single permitted condition leaves no choice: it is taken over and the line is locked.
    if (Q->RecordCount() == 1) {
        define(*Q);
        Trava(DBEdit6, B_CondicaoPagamento, true);
        CondicaoPagamento_OK = true;
        return;
    }
    // With several conditions the same query runs again, limited to the one marked as principal
    // for the situation. It is only a proposal, so the line stays open below.
    auto P = abreConsulta(sql + QStringLiteral("   AND CS.PRINCIPAL = 1"), binds);
    if (!P->IsEmpty()) {
        define(*P);
    } else {
        // The three fields are cleared together, so a condition from the former client or table
        // does not remain with its code, description or key.
        F("CODIGO_CONDICAO_PAGAMENTO")->Clear();
        F("DESCRICAO_CONDICAO_PAGAMENTO")->Clear();
        F("SEQUENCIAL_CONDICAO_PAGAMENTO")->Clear();
    }
    Trava(DBEdit6, B_CondicaoPagamento, false);
}

// Writes a collection species with everything the header shows about it, so that the id never
// changes here without its description, type and minimum instalment.
void TF_DigitacaoPedidoDetalhe::DefineEspecie(const QVariant& id, const QString& descricao, const QString& tipo,
                                              int validaMinimo, const QVariant& valorMinimo) {
    F("ID_ESPECIE_COBRANCA")->SetValue(id);
    F("DESCRICAO_ESPECIE_COBRANCA")->SetAsString(descricao);
    F("TIPO_ESPECIE_COBRANCA")->SetAsString(tipo);
    // The minimum is shown as text. A species that validates it gets the amount with thousands
    // separator and two decimals; one that does not gets a fixed text even if an amount is
    // registered.
    F("DESCR_VALOR_MIN_PARCELA")
        ->SetAsString(validaMinimo == 1 ? rtl::FormatFloat(QStringLiteral(",0.00"), valorMinimo.toDouble())
                                        : QStringLiteral("Não há"));
}

// Tries three sources and returns the first species found: the client's own species permitted with
// the condition, the newest order in situation F with the same client, category and company, and
// finally the system parameter. PropoeEspecieCobranca calls it for a client without species of its
// own, so there the answer comes from the last two.
double TF_DigitacaoPedidoDetalhe::buscaEspecieCobrancaPadrao(double condicao, double categoria, double cliente,
                                                             double empresa) {
    auto Q = abreConsulta(QStringLiteral("SELECT EC.ID_ESPECIE_COBRANCA FROM VELDA_FIN.ESPECIE_COBRANCA EC,\n"
                                         "       VELDA_FIN.ESPECIE_COBRANCA_CLIENTE ECC\n"
                                         " WHERE ECC.ID_ESPECIE_COBRANCA = EC.ID_ESPECIE_COBRANCA AND ECC.CODIGO_CLIENTE = :CLIENTE\n"
                                         "   AND VELDA_FIN.PKG_ESPECIE_COBRANCA.ESPECIE_COBRANCA_PERMITIDA(EC.ID_ESPECIE_COBRANCA,\n"
                                         "         :CONDICAO) = 1\n"
                                         " ORDER BY NVL(ECC.PADRAO, 0) DESC"),
                          {{"CLIENTE", cliente}, {"CONDICAO", condicao}});
    double especie = Q->IsEmpty() ? 0 : Q->Fields(0)->AsFloat();
    if (Q->IsEmpty()) {
        auto U = abreConsulta(QStringLiteral("SELECT ID_ESPECIE_COBRANCA FROM VELDA_VEN.PEDIDO\n"
                                             " WHERE SITUACAO = 'F' AND CODIGO_CLIENTE = :CLIENTE\n"
                                             "   AND SEQUENCIAL_CATEGORIA_PEDIDO = :CATEGORIA AND CODIGO_EMPRESA = :EMPRESA\n"
                                             " ORDER BY DATA_CRIACAO DESC"),
                              {{"CLIENTE", cliente}, {"CATEGORIA", categoria}, {"EMPRESA", empresa}});
        especie = U->IsEmpty() ? 0 : U->Fields(0)->AsFloat();
    }
    // A 0 covers both an empty result and an order stored without a species, so either one falls
    // through to the parameter.
    if (especie == 0) especie = Parametro(QStringLiteral("ID_ESPECIE_COBRANCA_PADRAO")).toDouble();
    return especie;
}

// Works in two passes. The first, in edit state only, takes an obvious species without checking it
// against the payment condition; the second asks for the client's species permitted with the
// condition, and what it finds replaces the first result. The price table and the condition should
// therefore be settled before the call.
void TF_DigitacaoPedidoDetalhe::PropoeEspecieCobranca() {
    const bool buscaEspecie = Parametro(QStringLiteral("BUSCA_ESPECIE_COBRANCA_VENDA")).toInt() != 0;
    // First pass: the client's own species, else the proposal or the representative's.
    if (EmEdicaoOuInsercao()) {
        auto C = abreConsulta(QStringLiteral("SELECT ID_ESPECIE_COBRANCA\n"
                                             "  FROM VELDA_FIN.ESPECIE_COBRANCA_CLIENTE WHERE CODIGO_CLIENTE = :CLIENTE"),
                              {{"CLIENTE", F("CODIGO_CLIENTE")->Value()}});
        // For a species without an alternative. The exit handler of the edit runs as after typing,
        // and only then are the edit and its search button locked.
        auto unica = [this](const QVariant& id) {
            F("ID_ESPECIE_COBRANCA")->SetValue(id);
            DBEdit11Exit(*DBEdit11);
            DBEdit11->SetReadOnly(true);
            B_EspeciePagamento->SetEnabled(false);
        };
        // Exactly one species is taken directly. With none, the parameter decides between
        // buscaEspecieCobrancaPadrao and the representative's species. With two or more the first
        // pass does nothing and leaves the choice to the second.
        const int qtde = C->IsEmpty() ? 0 : C->RecordCount();
        if (qtde == 1) {
            unica(C->Fields(0)->Value());
        } else if (qtde == 0 && buscaEspecie) {
            bool numero = false;
            // The category is read from the text of the edit, not from the field. A text that is
            // no number, an empty one included, is passed on as 0.
            const double categoria = DBEdit3->Text().trimmed().toDouble(&numero);
            const double id = buscaEspecieCobrancaPadrao(F("SEQUENCIAL_CONDICAO_PAGAMENTO")->AsFloat(), numero ? categoria : 0,
                                                         F("CODIGO_CLIENTE")->AsFloat(), F("CODIGO_EMPRESA")->AsFloat());
            auto E = BuscaRegistroParametros(QStringLiteral("VELDA_FIN.ESPECIE_COBRANCA"),
                                             QStringLiteral("DESCRICAO, TIPO, VALIDA_MINIMO_PARCELAS, VALOR_MINIMO_PARCELA"),
                                             QStringLiteral("ID_ESPECIE_COBRANCA"), id);
            // The id is stored even when no species record is found for it; only the description
            // and the minimum depend on the record, hence the test on E.
            F("ID_ESPECIE_COBRANCA")->SetValue(id);
            if (E) {
                F("DESCRICAO_ESPECIE_COBRANCA")->SetValue(E->ParamByName(QStringLiteral("DESCRICAO"))->Value());
                F("DESCR_VALOR_MIN_PARCELA")
                    ->SetAsString(E->ParamByName(QStringLiteral("VALIDA_MINIMO_PARCELAS"))->Value().toString() == QLatin1String("1")
                                      ? rtl::FormatFloat(QStringLiteral(",0.00"),
                                                         E->ParamByName(QStringLiteral("VALOR_MINIMO_PARCELA"))->Value().toDouble())
                                      : QStringLiteral("Não há"));
            }
            DBEdit11->SetReadOnly(true);
            B_EspeciePagamento->SetEnabled(false);
        } else if (qtde == 0) {
            auto R = abreConsulta(QStringLiteral("SELECT ID_ESPECIE_COBRANCA\n"
                                                 "  FROM VELDA_FIN.ESPECIE_COBRANCA_REPRES WHERE CODIGO_REPRESENTANTE = :REPRESENTANTE"),
                                  {{"REPRESENTANTE", F("CODIGO_REPRESENTANTE")->Value()}});
            if (!R->IsEmpty() && R->RecordCount() == 1) unica(R->Fields(0)->Value());
        }
    }
    // Second pass: the client's species allowed with the condition.
    if (!(F("ID_ESPECIE_COBRANCA")->IsNull() || RegistroAlterado(MainTable)) || sair) return;
    especie_pagamento_cliente_padrao = 0;
    auto Q = abreConsulta(
        QStringLiteral("SELECT EC.ID_ESPECIE_COBRANCA, EC.DESCRICAO, NVL(ECC.PADRAO, 0) PADRAO, EC.TIPO,\n"
                       "       EC.VALIDA_MINIMO_PARCELAS, EC.VALOR_MINIMO_PARCELA,\n"
                       "       SUM(NVL(ECC.PADRAO, 0)) OVER () SOMA_PADRAO\n"
                       "  FROM VELDA_FIN.ESPECIE_COBRANCA EC, VELDA_FIN.ESPECIE_COBRANCA_CLIENTE ECC\n"
                       " WHERE ECC.ID_ESPECIE_COBRANCA = EC.ID_ESPECIE_COBRANCA AND ECC.CODIGO_CLIENTE = :CLIENTE\n"
                       "   AND VELDA_FIN.PKG_ESPECIE_COBRANCA.ESPECIE_COBRANCA_PERMITIDA(EC.ID_ESPECIE_COBRANCA, :CONDICAO) = 1\n"
                       " ORDER BY NVL(ECC.PADRAO, 0) DESC"),
        {{"CLIENTE", F("CODIGO_CLIENTE")->Value()}, {"CONDICAO", F("SEQUENCIAL_CONDICAO_PAGAMENTO")->Value()}});
    auto daLinha = [this](data::Query& L) {
        DefineEspecie(L.FieldByName(QStringLiteral("ID_ESPECIE_COBRANCA"))->Value(),
                      L.FieldByName(QStringLiteral("DESCRICAO"))->AsString(), L.FieldByName(QStringLiteral("TIPO"))->AsString(),
                      L.FieldByName(QStringLiteral("VALIDA_MINIMO_PARCELAS"))->AsInteger(),
                      L.FieldByName(QStringLiteral("VALOR_MINIMO_PARCELA"))->Value());
    };
    // The count rewinds the query to its first row, which the sum and daLinha read next. The
    // window sum repeats the total of the default marks on every row, so one row is enough.
    especie_pagamento_cliente = contaDistintos(*Q, QStringLiteral("ID_ESPECIE_COBRANCA"));
    especie_pagamento_cliente_padrao = Q->IsEmpty() ? 0 : Q->FieldByName(QStringLiteral("SOMA_PADRAO"))->AsInteger();
    // The single permitted species is taken and the line locked, whether or not it is marked as
    // default.
    if (especie_pagamento_cliente == 1) {
        daLinha(*Q);
        Trava(DBEdit11, B_EspeciePagamento, true);
        EspeciePagamento_OK = true;
        return;
    }
    // A sum of 1 means one clear default, and the descending sort has put it on the first row:
    // marks 1, 0, 0 select that row. Marks 1, 1, 0 sum to 2, so none of them is preferred here.
    if (especie_pagamento_cliente_padrao == 1) daLinha(*Q);
    Trava(DBEdit11, B_EspeciePagamento, buscaEspecie);
    // Several permitted species without a default: the representative's species breaks the tie,
    // but only if there is exactly one. Otherwise the species remains as the first pass left it.
    if (especie_pagamento_cliente > 1 && especie_pagamento_cliente_padrao == 0) {
        auto R = abreConsulta(QStringLiteral("SELECT EC.ID_ESPECIE_COBRANCA, EC.DESCRICAO, EC.TIPO, EC.VALIDA_MINIMO_PARCELAS,\n"
                                             "       EC.VALOR_MINIMO_PARCELA\n"
                                             "  FROM VELDA_FIN.ESPECIE_COBRANCA EC, VELDA_FIN.ESPECIE_COBRANCA_REPRES ECR\n"
                                             " WHERE ECR.ID_ESPECIE_COBRANCA = EC.ID_ESPECIE_COBRANCA\n"
                                             "   AND ECR.CODIGO_REPRESENTANTE = :REPRESENTANTE"),
                              {{"REPRESENTANTE", F("CODIGO_REPRESENTANTE")->Value()}});
        if (!R->IsEmpty() && R->RecordCount() == 1) daLinha(*R);
    }
}

// Checks that the postal code leads to a city with an IBGE code, for the address of the client's
// entity and for the client's own. DBEdit4Exit stops the entry when it returns false.
bool TF_DigitacaoPedidoDetalhe::VerificaEnderecos() {
    auto verifica = [this](const QString& cepDe, const QString& semCep, const QString& semCidade) {
        // The outer joins keep the client's row when its postal code is not registered or has no
        // city. Without them such a client would give an empty result and be reported as having no
        // postal code at all.
        auto Q = abreConsulta(QStringLiteral("SELECT ") + cepDe +
                                  QStringLiteral(" CEP, CI.ID_CIDADE, CI.DESCRICAO, CI.CODIGO_MUNICIPIO_IBGE\n"
                                                 "  FROM VELDA_FIN.CLIENTE C, VELDA_VEN.ENTIDADE E, VELDA_FIN.CEP CE, VELDA_FIN.CIDADE CI\n"
                                                 " WHERE E.ID_ENTIDADE = C.ID_ENTIDADE AND C.CODIGO_CLIENTE = :CLIENTE\n"
                                                 "   AND CE.CEP(+) = ") +
                                  cepDe + QStringLiteral("\n   AND CI.ID_CIDADE(+) = CE.CODIGO_CIDADE"),
                              {{"CLIENTE", F("CODIGO_CLIENTE")->Value()}});
        Q->Last();
        QString texto;
        const QString cep = Q->IsEmpty() ? QString() : Q->FieldByName(QStringLiteral("CEP"))->AsString();
        // The tests go from the postal code to the city to the IBGE code, so the message names the
        // first missing link. An empty text at the end means that nothing is missing.
        if (cep.trimmed().isEmpty())
            texto = semCep;
        else if (Q->FieldByName(QStringLiteral("ID_CIDADE"))->IsNull())
            texto = semCidade + cep;
        else if (Q->FieldByName(QStringLiteral("CODIGO_MUNICIPIO_IBGE"))->AsString().trimmed().isEmpty())
            texto = QStringLiteral("Verifique o cadastro de cidade!\rCódigo do município no IBGE não informado!\rCidade: ") +
                    Q->FieldByName(QStringLiteral("ID_CIDADE"))->AsString() + QStringLiteral(" - ") +
                    Q->FieldByName(QStringLiteral("DESCRICAO"))->AsString();
        if (texto.isEmpty()) return true;
        ui::MessageDlg(texto, ui::mtWarning, {ui::mbOK});
        return false;
    };
    // The second address is checked only after the first has passed, so the user gets one message
    // at a time.
    return verifica(QStringLiteral("E.CEP"), QStringLiteral("Verifique o cadastro de entidade!\rCEP da entidade do cliente não informado!"),
                    QStringLiteral("Verifique o cadastro de CEP!\rCidade não informada para o CEP da entidade do cliente!\rCEP: ")) &&
           verifica(QStringLiteral("C.CEP"),
                    QStringLiteral("Verifique o detalhe do cliente no cadastro de entidade!\rCEP do cliente não informado!"),
                    QStringLiteral("Verifique o cadastro de CEP!\rCidade não informada para o CEP do cliente!\rCEP: "));
}

// ---- Commercial section ------------------------------------------------------------------------------------

void TF_DigitacaoPedidoDetalhe::b_secaoClick(ui::Component&) {
    FocaSePuder(DBEdit9);
    QVariant secao;
    // Offers the sections linked to the current client, so without a client on the order the list
    // is empty.
    F_PesquisaGlobal5->Open(QStringLiteral("SELECT S.DESCRICAO \"Descrição\", S.ID_SECAO_COMERCIAL \"Código\"\n"
                                           "  FROM VELDA_VEN.SECAO_COMERCIAL S\n"
                                           " WHERE EXISTS (SELECT 1 FROM VELDA_VEN.SECAO_COMERCIAL_CLIENTE SC\n"
                                           "                WHERE SC.ID_SECAO_COMERCIAL = S.ID_SECAO_COMERCIAL\n"
                                           "                  AND SC.CODIGO_CLIENTE = :CLIENTE)"),
                            valores({{"CLIENTE", F("CODIGO_CLIENTE")->Value()}}), 2, secao, QString(), pgWordSearch, 3, 1);
    if (vazio(secao)) return;
    if (!EmEdicaoOuInsercao()) MainTable->Edit();
    F("ID_SECAO_COMERCIAL")->SetValue(secao);
    // Assigning the field does not fill in the rest; the exit handler is called to bring the
    // description and price table of the section, as it does for a typed code.
    DBEdit9Exit(*DBEdit9);
}

// A section carries its own price table for each client, so entering one fills both lines of the
// header. Nothing happens while the section is empty or the record is unchanged.
void TF_DigitacaoPedidoDetalhe::DBEdit9Exit(ui::Component&) {
    if (F("ID_SECAO_COMERCIAL")->IsNull() || !RegistroAlterado(MainTable)) return;
    auto Q = abreConsulta(QStringLiteral("SELECT S.DESCRICAO, TP.NUMERO_TABELA, TP.DESCRICAO DESCRICAO_TABELA\n"
                                         "  FROM VELDA_VEN.SECAO_COMERCIAL S, VELDA_VEN.SECAO_COMERCIAL_CLIENTE SC,\n"
                                         "       VELDA_VEN.TABELA_PRECO TP\n"
                                         " WHERE SC.ID_SECAO_COMERCIAL = S.ID_SECAO_COMERCIAL AND SC.CODIGO_CLIENTE = :CLIENTE\n"
                                         "   AND TP.SEQUENCIAL_TABELA_PRECO = SC.SEQUENCIAL_TABELA_PRECO\n"
                                         "   AND S.ID_SECAO_COMERCIAL = :SECAO"),
                          {{"CLIENTE", F("CODIGO_CLIENTE")->Value()}, {"SECAO", F("ID_SECAO_COMERCIAL")->Value()}});
    // The joins need a link between section and client that names an existing price table. If one
    // is missing, the header and both flags keep their former state.
    if (Q->IsEmpty()) return;
    F("DESCRICAO_SECAO_COMERCIAL")->SetValue(Q->FieldByName(QStringLiteral("DESCRICAO"))->Value());
    F("NUMERO_TABELA")->SetValue(Q->FieldByName(QStringLiteral("NUMERO_TABELA"))->Value());
    F("DESCRICAO_TABELA_PRECO")->SetValue(Q->FieldByName(QStringLiteral("DESCRICAO_TABELA"))->Value());
    Secao_OK = true;
    TabelaPreco_OK = true;
}

void TF_DigitacaoPedidoDetalhe::DBEdit9KeyDown(ui::Control&, int& key, ui::TShiftState) {
    if (key == VK_F3 && b_secao->Enabled()) b_secao->Click();
}

// ---- Representative and sales team --------------------------------------------------------------------------

void TF_DigitacaoPedidoDetalhe::b_representanteClick(ui::Component&) {
    FocaSePuder(DBEdit1);
    QString sql;
    ValoresPesquisa parametros;
    // Read before the search, because it decides twice: in mode R whether only representatives of
    // this client are listed, and at the end whether the client line has to be checked again.
    const bool temCliente = !vazio(F("CODIGO_ENTIDADE_CLIENTE")->Value());
    if (vFiltro_digitacao_pedido != QLatin1String("R")) {
        sql = QStringLiteral(
            "SELECT DISTINCT E.CODIGO_ENTIDADE \"Código\", R.NOME_FANTASIA \"Nome Fantasia\", R.RAZAO_SOCIAL \"Razão Social\"\n"
            "  FROM VELDA_FIN.REPRESENTANTE R, VELDA_VEN.V_ENTIDADE E, VELDA_VEN.EQUIPE_VENDA_MEMBRO M,\n"
            "       VELDA_VEN.EQUIPE_VENDA_USUARIO U, VELDA_VEN.EQUIPE_VENDA EQP\n"
            " WHERE E.ID_ENTIDADE = R.ID_ENTIDADE AND M.CODIGO_ENTIDADE = E.CODIGO_ENTIDADE\n"
            "   AND U.ID_EQUIPE_VENDA = M.ID_EQUIPE_VENDA AND U.USUARIO = USER AND EQP.ID_EQUIPE_VENDA = M.ID_EQUIPE_VENDA");
        const QString equipe = F("CODIGO_EQUIPE_VENDA")->AsString().trimmed();
        // A team code of 0 means no team, as an empty one does. The comparison is made on text, so
        // the column is converted and not the value.
        if (!equipe.isEmpty() && equipe != QLatin1String("0")) {
            sql += QStringLiteral("\n   AND TO_CHAR(EQP.CODIGO_EQUIPE_VENDA) = :EQUIPE");
            parametros = valores({{"EQUIPE", equipe}});
        }
    } else {
        sql = QStringLiteral(
            "SELECT DISTINCT E.CODIGO_ENTIDADE \"Código\", E.FANTASIA \"Nome Fantasia\"\n"
            "  FROM VELDA_FIN.REPRESENTANTE R, VELDA_VEN.V_ENTIDADE E, VELDA_FIN.REGIAO_REPRESENTANTE RR,\n"
            "       VELDA_FIN.REGIAO_VENDA RV, VELDA_FIN.REGIAO_USUARIO RU\n"
            " WHERE E.ID_ENTIDADE = R.ID_ENTIDADE AND RR.CODIGO_ENTIDADE = E.CODIGO_ENTIDADE\n"
            "   AND RV.SEQUENCIAL_REGIAO_VENDA = RR.SEQUENCIAL_REGIAO_VENDA\n"
            "   AND RU.SEQUENCIAL_REGIAO_VENDA = RV.SEQUENCIAL_REGIAO_VENDA");
        if (informado(F("SEQUENCIAL_REGIAO_VENDA")->Value())) {
            sql += QStringLiteral("\n   AND RV.SEQUENCIAL_REGIAO_VENDA = :REGIAO");
            parametros.emplace_back(QStringLiteral("REGIAO"), F("SEQUENCIAL_REGIAO_VENDA")->Value());
        }
        // VisualizaPedidos lifts only the restriction to the current user. The join to
        // REGIAO_USUARIO remains, so the region must still have some user assigned.
        if (!VisualizaPedidos()) sql += QStringLiteral("\n   AND RU.USUARIO = USER");
        if (temCliente) {
            sql += QStringLiteral("\n   AND EXISTS (SELECT 1 FROM VELDA_FIN.CLIENTE_REPRESENTANTE CR, VELDA_FIN.CLIENTE C,\n"
                                  "                      VELDA_VEN.ENTIDADE EC\n"
                                  "                WHERE CR.CODIGO_REPRESENTANTE = R.CODIGO_REPRESENTANTE AND ") +
                   QLatin1String(kVinculoAtual) +
                   QStringLiteral("\n                  AND C.CODIGO_CLIENTE = CR.CODIGO_CLIENTE AND EC.ID_ENTIDADE = C.ID_ENTIDADE\n"
                                  "                  AND EC.CODIGO_ENTIDADE = :CLIENTE)");
            parametros.emplace_back(QStringLiteral("CLIENTE"), F("CODIGO_ENTIDADE_CLIENTE")->Value());
        }
    }
    QVariant codigo;
    F_PesquisaGlobal5->Open(sql, parametros, 1, codigo, QString(), pgWordSearch, 3, 2);
    if (vazio(codigo)) return;
    if (!EmEdicaoOuInsercao()) MainTable->Edit();
    F("CODIGO_ENTIDADE_REPRESENTANTE")->SetValue(codigo);
    DBEdit1Exit(*DBEdit1);
    // A new representative can make the client invalid, so the client line is checked after it,
    // when DBEdit1Exit has filled CODIGO_REPRESENTANTE. In mode R without a client that check is
    // left out.
    if (vFiltro_digitacao_pedido != QLatin1String("R") || temCliente) DBEdit4Exit(*DBEdit4);
}

// Leaving the representative line first verifies that the user may sell through this
// representative, in a way that depends on the screen mode, and then fills in the data that follow
// from the code. A refusal aborts before any of those data are written.
void TF_DigitacaoPedidoDetalhe::DBEdit1Exit(ui::Component&) {
    if (!MainTable || !MainTable->Active()) return;
    const QVariant codigo = F("CODIGO_ENTIDADE_REPRESENTANTE")->Value();
    // The permission checks run only for a filled code on a changed record. The completion further
    // down does not test this flag, so it also runs for an unchanged code.
    const bool verifica = informado(codigo) && RegistroAlterado(MainTable) && !sair;
    const bool temRegiao = informado(F("SEQUENCIAL_REGIAO_VENDA")->Value());
    if (verifica && vFiltro_digitacao_pedido == QLatin1String("R")) {
        const bool todas = VisualizaPedidos();
        QString sql = QStringLiteral(
            "SELECT 1 FROM VELDA_FIN.REPRESENTANTE R, VELDA_VEN.ENTIDADE E, VELDA_FIN.REGIAO_REPRESENTANTE RR,\n"
            "       VELDA_FIN.REGIAO_USUARIO RU\n"
            " WHERE RR.CODIGO_ENTIDADE = E.CODIGO_ENTIDADE AND RR.SEQUENCIAL_REGIAO_VENDA = RU.SEQUENCIAL_REGIAO_VENDA\n"
            "   AND R.ID_ENTIDADE = E.ID_ENTIDADE AND E.CODIGO_ENTIDADE = :CODIGO_ENTIDADE_REPRESENTANTE");
        if (!todas) sql += QStringLiteral("\n   AND RU.USUARIO = USER");
        // The same condition on temRegiao guards this clause and the binding of its parameter
        // below; the two have to stay together, since the parameter exists only when the clause
        // was added.
        if (temRegiao) sql += QStringLiteral("\n   AND RU.SEQUENCIAL_REGIAO_VENDA = :SEQUENCIAL_REGIAO_VENDA");
        auto Q = std::make_unique<data::Query>(&Data_Base());
        Q->SQL().SetText(sql);
        Q->ParamByName(QStringLiteral("CODIGO_ENTIDADE_REPRESENTANTE"))->SetValue(codigo);
        if (temRegiao) Q->ParamByName(QStringLiteral("SEQUENCIAL_REGIAO_VENDA"))->SetValue(F("SEQUENCIAL_REGIAO_VENDA")->Value());
        Q->Open();
        if (Q->IsEmpty()) {
            if (temRegiao) {
                ui::MessageDlg(todas ? QStringLiteral("Este representante não está relacionado com a região de venda ou\rnão "
                                                      "há permissões na região de venda para o usuário ! ")
                                     : QStringLiteral("Este representante não está relacionado com pelo a região de venda "
                                                      "ou\rnão há permissões nas região de venda para o usuário ! "),
                               ui::mtWarning, {ui::mbOK});
                FocaSePuder(DBEdit1);
            } else {
                ui::MessageDlg(QStringLiteral("Este representante não está relacionado com pelo menos uma região de venda "
                                              "ou\rnão há permissões nas regiões de venda para o usuário ! "),
                               ui::mtWarning, {ui::mbOK});
            }
            rtl::Abort();
        }
    } else if (verifica && vFiltro_digitacao_pedido == QLatin1String("E")) {
        QString sql = QStringLiteral(
            "SELECT 1 FROM VELDA_FIN.REPRESENTANTE R, VELDA_VEN.ENTIDADE E, VELDA_VEN.EQUIPE_VENDA_MEMBRO M,\n"
            "       VELDA_VEN.EQUIPE_VENDA_USUARIO U, VELDA_VEN.EQUIPE_VENDA EQP\n"
            " WHERE R.ID_ENTIDADE = E.ID_ENTIDADE AND M.CODIGO_ENTIDADE = E.CODIGO_ENTIDADE\n"
            "   AND U.ID_EQUIPE_VENDA = M.ID_EQUIPE_VENDA AND U.USUARIO = USER AND EQP.ID_EQUIPE_VENDA = M.ID_EQUIPE_VENDA\n"
            "   AND E.CODIGO_ENTIDADE = :CODIGO");
        const QString equipe = F("CODIGO_EQUIPE_VENDA")->AsString().trimmed();
        // Without a team on the order, membership in any team of the current user is enough. With
        // one, the representative has to belong to that team.
        const bool comEquipe = !equipe.isEmpty() && equipe != QLatin1String("0");
        if (comEquipe) sql += QStringLiteral("\n   AND TO_CHAR(EQP.CODIGO_EQUIPE_VENDA) = :EQUIPE");
        auto Q = std::make_unique<data::Query>(&Data_Base());
        Q->SQL().SetText(sql);
        Q->ParamByName(QStringLiteral("CODIGO"))->SetValue(codigo);
        if (comEquipe) Q->ParamByName(QStringLiteral("EQUIPE"))->SetAsString(equipe);
        Q->Open();
        if (Q->IsEmpty()) {
            ui::MessageDlg(QStringLiteral("Este representante não existe ou não está relacionado\rcom a Equipe de Venda "
                                          "informada !"),
                           ui::mtWarning, {ui::mbOK});
            if (!vRepresentanteDigitando) FocaSePuder(DBEdit1);
            rtl::Abort();
        }
    }
    // Completion.
    if (informado(codigo)) {
        // The query is closed first so that it runs again with the new code. It stays open
        // afterwards, because Agente_OK and the activity check at the end read it.
        Q_Entidade->Close();
        Q_Entidade->ParamByName(QStringLiteral("CODIGO_ENTIDADE"))->SetValue(codigo);
        Q_Entidade->Open();
        const QVariant entidade = Q_Entidade->IsEmpty() ? QVariant() : Q_Entidade->Fields(0)->Value();
        const QVariant chave = BuscaValorCampo(QStringLiteral("VELDA_FIN.REPRESENTANTE"), QStringLiteral("CODIGO_REPRESENTANTE"),
                                               QStringLiteral("ID_ENTIDADE"), entidade);
        F("CODIGO_REPRESENTANTE")->SetValue(chave);
        // An entity that is no representative leaves the order without one; the list's checks refuse it.
        F("NOME_FANTASIA_REPRESENTANTE")
            ->SetValue(vazio(chave) ? QVariant()
                                    : BuscaValorCampo(QStringLiteral("VELDA_VEN.ENTIDADE"), QStringLiteral("NOME_FANTASIA"),
                                                      QStringLiteral("ID_ENTIDADE"), entidade));
        // The form of the order follows the representative's registered default and is set again
        // each time the completion runs.
        F("FORMA_PEDIDO")->SetValue(BuscaValorCampo(QStringLiteral("VELDA_FIN.REPRESENTANTE"), QStringLiteral("VENDA_PADRAO"),
                                                    QStringLiteral("ID_ENTIDADE"), entidade));
        if (vFiltro_digitacao_pedido == QLatin1String("E") && F("CODIGO_EQUIPE_VENDA")->AsString().trimmed().isEmpty()) {
            // Only an empty team is proposed, so a team the user chose is kept. The exit handler
            // then adds the team's id and description; an empty proposal makes it return at once.
            F("CODIGO_EQUIPE_VENDA")->SetAsString(buscaEquipeVendaRepresentante(F("CODIGO_REPRESENTANTE")->AsFloat()));
            dbEquipeVendaExit(*dbEquipeVenda);
        }
    } else if (EmEdicaoOuInsercao()) {
        F("CODIGO_REPRESENTANTE")->Clear();
        F("NOME_FANTASIA_REPRESENTANTE")->Clear();
        F("FORMA_PEDIDO")->Clear();
    }
    Visualiza_Descontos();
    // The flag reflects whether the entity was found, not whether it is a representative.
    // DBEdit4Exit needs it to be true before it moves on to the missing header fields of a new
    // order.
    Agente_OK = Q_Entidade->Active() && !Q_Entidade->IsEmpty();
    if (Agente_OK && EntidadeAtiva(Q_Entidade->Fields(0)->AsFloat()) == 0) {
        ui::MessageDlg(QStringLiteral("Atenção! Esse Agente encontra-se inativado no Sistema. Verificar o Cadastro de "
                                      "Entidades! "),
                       ui::mtError, {ui::mbOK});
        rtl::Abort();
    }
}

void TF_DigitacaoPedidoDetalhe::DBEdit1KeyDown(ui::Control&, int& key, ui::TShiftState) {
    if (key == VK_F3 && b_representante->Enabled()) b_representanteClick(*b_representante);
}

void TF_DigitacaoPedidoDetalhe::b_EquipeVendaClick(ui::Component&) {
    FocaSePuder(dbEquipeVenda);
    QVariant codigo;
    // Only teams to which the database user is assigned are listed; dbEquipeVendaExit applies the
    // same restriction to a typed code.
    F_PesquisaGlobal5->Open(QStringLiteral("SELECT DISTINCT EQP.CODIGO_EQUIPE_VENDA \"Código\", EQP.DESCRICAO \"Descrição\"\n"
                                           "  FROM VELDA_VEN.EQUIPE_VENDA EQP, VELDA_VEN.EQUIPE_VENDA_USUARIO U\n"
                                           " WHERE U.ID_EQUIPE_VENDA = EQP.ID_EQUIPE_VENDA AND U.USUARIO = USER\n"
                                           " ORDER BY EQP.DESCRICAO"),
                            1, codigo, QString(), pgWordSearch, 1, 2);
    if (vazio(codigo)) return;
    if (!EmEdicaoOuInsercao()) MainTable->Edit();
    F("CODIGO_EQUIPE_VENDA")->SetValue(codigo);
    dbEquipeVendaExit(*dbEquipeVenda);
}

void TF_DigitacaoPedidoDetalhe::dbEquipeVendaExit(ui::Component&) {
    if (!MainTable || !MainTable->Active()) return;
    const QString equipe = F("CODIGO_EQUIPE_VENDA")->AsString().trimmed();
    if (equipe.isEmpty() || !RegistroAlterado(MainTable)) return;
    // The column is converted to text for the comparison, so a typed code that is no number finds
    // no team and does not raise a conversion error.
    auto Q = abreConsulta(QStringLiteral("SELECT DISTINCT EQP.ID_EQUIPE_VENDA, EQP.DESCRICAO\n"
                                         "  FROM VELDA_VEN.EQUIPE_VENDA EQP, VELDA_VEN.EQUIPE_VENDA_USUARIO U\n"
                                         " WHERE U.ID_EQUIPE_VENDA = EQP.ID_EQUIPE_VENDA AND U.USUARIO = USER\n"
                                         "   AND TO_CHAR(EQP.CODIGO_EQUIPE_VENDA) = :CODIGO_EQUIPE_VENDA"),
                          {{"CODIGO_EQUIPE_VENDA", equipe}});
    if (Q->IsEmpty()) {
        // An unknown team, or one the user is not assigned to, loses its id and description
        // without a message. The typed code stays in the field.
        F("DESCRICAO_EQUIPE_VENDA")->Clear();
        F("ID_EQUIPE_VENDA")->Clear();
        return;
    }
    F("DESCRICAO_EQUIPE_VENDA")->SetValue(Q->FieldByName(QStringLiteral("DESCRICAO"))->Value());
    F("ID_EQUIPE_VENDA")->SetValue(Q->FieldByName(QStringLiteral("ID_EQUIPE_VENDA"))->Value());
}

void TF_DigitacaoPedidoDetalhe::dbEquipeVendaKeyDown(ui::Control&, int& key, ui::TShiftState) {
    if (key == VK_F3 && b_EquipeVenda->Enabled()) b_EquipeVenda->Click();
}

QString TF_DigitacaoPedidoDetalhe::buscaEquipeVendaRepresentante(double codigoRepresentante) {
    // 0 matches every member.
    auto Q = abreConsulta(
        QStringLiteral("SELECT DISTINCT EQP.ID_EQUIPE_VENDA, EQP.CODIGO_EQUIPE_VENDA, EQP.DESCRICAO\n"
                       "  FROM VELDA_VEN.EQUIPE_VENDA_MEMBRO M, VELDA_VEN.EQUIPE_VENDA_USUARIO U, VELDA_VEN.EQUIPE_VENDA EQP,\n"
                       "       VELDA_VEN.ENTIDADE E, VELDA_FIN.REPRESENTANTE R\n"
                       " WHERE U.ID_EQUIPE_VENDA = M.ID_EQUIPE_VENDA AND EQP.ID_EQUIPE_VENDA = M.ID_EQUIPE_VENDA\n"
                       "   AND E.CODIGO_ENTIDADE = M.CODIGO_ENTIDADE AND R.ID_ENTIDADE = E.ID_ENTIDADE\n"
                       "   AND R.CODIGO_REPRESENTANTE = DECODE(:CODIGO_REPRESENTANTE, 0, R.CODIGO_REPRESENTANTE,\n"
                       "                                       :CODIGO_REPRESENTANTE)\n"
                       "   AND U.USUARIO = USER"),
        {{"CODIGO_REPRESENTANTE", codigoRepresentante}});
    // A team is returned only when it is the only one: a representative in teams 3 and 7 of the
    // user gives an empty text, which the caller takes as no proposal. The count has put the query
    // back on the row read here.
    if (!Q->IsEmpty() && contaDistintos(*Q, QStringLiteral("CODIGO_EQUIPE_VENDA")) == 1)
        return Q->FieldByName(QStringLiteral("CODIGO_EQUIPE_VENDA"))->AsString();
    return QString();
}


// ---- Client situation ---------------------------------------------------------------------------------

void TF_DigitacaoPedidoDetalhe::AbreCliente() {
    // Reopening is what applies the new parameters. It also fires Q_ClienteAfterOpen, which sets
    // the section panel and the lock of the price table line, so the proposals that set that lock
    // themselves have to come later.
    Q_Cliente->Close();
    Q_Cliente->ParamByName(QStringLiteral("CODIGO_ENTIDADE"))->SetValue(F("CODIGO_ENTIDADE_CLIENTE")->Value());
    Q_Cliente->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetValue(F("CODIGO_EMPRESA")->Value());
    Q_Cliente->Open();
}

void TF_DigitacaoPedidoDetalhe::Q_ClienteAfterOpen(data::Dataset& dataset) {
    const bool achou = !dataset.IsEmpty();
    if (EmEdicaoOuInsercao()) {
        // A client that was not found counts as one without sections, so the panel of the former
        // client disappears.
        const int secoes = achou ? dataset.FieldByName(QStringLiteral("TEM_SECAO"))->AsInteger() : 0;
        Panel_Secao->SetVisible(secoes > 0);
        // Only a newly read client opens the table line: the refresh of the client's situation keeps the
        // lock the client's single table (or the representative's) put on it.
        if (Inserindo() && !atualizandoSituacaoCliente_) Trava(DBEdit5, B_TabelaPreco, secoes > 0);
    }
    // Stands outside the edit test, so the requirement is also known while an order is only being
    // viewed. It goes back to 0 when no client was found.
    vExigeInfPedidoCompraXML = achou ? dataset.FieldByName(QStringLiteral("EXIGE_INF_PEDIDO_COMPRA_XML"))->AsInteger() : 0;
}

void TF_DigitacaoPedidoDetalhe::ExibeCreditoRede() {
    // The chain's credit counts when the client has a head office number and is not marked to
    // ignore that office's limit. A closed or empty query shows the client's own figures.
    const bool rede = Q_Cliente->Active() && !Q_Cliente->IsEmpty() &&
                      !Q_Cliente->FieldByName(QStringLiteral("CGC_MATRIZ"))->AsString().trimmed().isEmpty() &&
                      Q_Cliente->FieldByName(QStringLiteral("IGNORAR_LIMITE_CREDITO_MATRIZ"))->AsInteger() != 1;
    for (ui::Control* c : {static_cast<ui::Control*>(lblRede), static_cast<ui::Control*>(txtLimiteCreditoRede),
                           static_cast<ui::Control*>(txtToleranciaRede), static_cast<ui::Control*>(txtDebitoRede),
                           static_cast<ui::Control*>(txtPedidosPendentesRede), static_cast<ui::Control*>(txtSaldoRede),
                           static_cast<ui::Control*>(txtLimitePedidoRede)})
        c->SetVisible(rede);
    // The client's own debit stays beside the chain's figures.
    for (ui::Control* c : {static_cast<ui::Control*>(txtLimiteCredito), static_cast<ui::Control*>(txtTolerancia),
                           static_cast<ui::Control*>(txtSaldo), static_cast<ui::Control*>(txtPedidosPendentes),
                           static_cast<ui::Control*>(txtLimitePedido)})
        c->SetVisible(!rede);
    // Distribution over the chain is possible only for an order that does not come from another
    // one. For a client outside a chain the box is also unchecked, so that a mark made for the
    // former client does not remain.
    if (rede) {
        ckbDistribuicaoRede->SetEnabled(F("SEQUENCIAL_PEDIDO_ORIGEM")->IsNull());
    } else {
        ckbDistribuicaoRede->SetChecked(false);
        ckbDistribuicaoRede->SetEnabled(false);
    }
}

// Lays out the situation panels for the current visibility of the credit button and the payment
// panel. It sets absolute positions and so can be called repeatedly, but it has to run after any
// change of those two.
void TF_DigitacaoPedidoDetalhe::AjustaPainelSituacaoCliente() {
    const bool botao = B_SolicitaCredito->Visible();
    pnlVencimentos->SetHeight(botao ? 35 : 35 - B_SolicitaCredito->Height());
    // Without the credit button the panel is one row high: the minimum instalment beside the due dates.
    const int linha = botao ? 18 : 1;
    lblVencimentos->SetTop(botao ? 2 : 1);
    // Both layouts end at the same right edge. With the button the due dates take 74 to 262;
    // without it they stop at 118, the label of the minimum runs from 120 to 204 and its value
    // from 204 to 262.
    txtVencimentos->SetBounds(74, botao ? 2 : 1, botao ? 188 : 44, 14);
    lblMinimoParcela->SetBounds(botao ? 2 : 120, linha, 84, 16);
    txtMinimoParcela->SetBounds(botao ? 88 : 204, linha, botao ? 60 : 58, 16);
    // Hidden panels add nothing to the fixed part of 168. With the payment panel hidden, the due
    // dates visible and the button shown, the height is 35 + 168 = 203.
    gbSituacaoCliente->SetHeight((pnlSituacaoPagamento->Visible() ? pnlSituacaoPagamento->Height() : 0) +
                                 (pnlVencimentos->Visible() ? pnlVencimentos->Height() : 0) + 168);
    pnlSituacaoClienteTopo->SetHeight(116);
    // Placed last because it uses the height just given to the group box above it.
    gbSituacaoClienteSefaz->SetTop(gbSituacaoCliente->Top() + gbSituacaoCliente->Height());
}

