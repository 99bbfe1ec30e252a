/*
 * Builds and runs the screen where a credit-limit request is entered or viewed, working on the
 * request dataset it takes from the list. DadosCliente starts a new request for a given client and
 * shows it. Once a client is set, PreencheCliente copies the names and tax id into the record, and
 * CarregaSituacao reopens the two situation queries, one for the client and one for its chain.
 * FormShow decides what may be edited from the record's state and situation, and FormClose gives
 * the controls back, so those two have to be changed together.
 */
#include "sales/orders/U_Solicita_Alteracao_Limite_Credito_Detalhe.h"

#include "core/U_DataModule_Library.h"
#include "core/U_VELDA.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/StdCtrls.h"
#include "sales/orders/U_DigitacaoPedidoDetalhe_Consulta.h"
#include "sales/orders/U_Solicita_Alteracao_Limite_Credito.h"

namespace {

// The client's live credit figures with no category (no tolerance), as the order screen computes them.
const char* const kSqlSituacao =
    "SELECT X.*, NVL(X.CREDITO, 0) - NVL(X.DEBITO, 0) - NVL(X.PENDENTES, 0) VALOR_DISPONIVEL_EXIBICAO\n"
    "  FROM (SELECT C.CODIGO_CLIENTE, S.DESCRICAO DESCRICAO_SITUACAO,\n"
    "               VELDA_FIN.PKG_CLIENTE.LIMITE_CREDITO(C.CODIGO_CLIENTE) CREDITO,\n"
    "               VELDA_FIN.PKG_CLIENTE.LIMITE_CREDITO(C.CODIGO_CLIENTE) VALOR_CREDITO_TOTAL,\n"
    "               VELDA_FIN.PKG_CLIENTE.VALOR_DEBITO(C.CODIGO_CLIENTE) DEBITO,\n"
    "               VELDA_FIN.PKG_CLIENTE.VALOR_DEBITO(C.CODIGO_CLIENTE) VALOR_DEBITO_FINANCEIRO,\n"
    "               VELDA_FIN.PKG_CLIENTE.PEDIDOS_PENDENTES(C.CODIGO_CLIENTE, 0, 0) PENDENTES,\n"
    "               VELDA_FIN.PKG_CLIENTE.PEDIDOS_PENDENTES(C.CODIGO_CLIENTE, 0, 0) VALOR_DEBITO_PED_EXIBICAO,\n"
    "               0 VALOR_TOLERANCIA_CTG,\n"
    "               NVL((SELECT MAX(M.LIMITE_PEDIDO) FROM VELDA_FIN.CLIENTE M WHERE M.CGC = C.CGC_MATRIZ), 0)\n"
    "                 VALOR_LIMITE_PEDIDO_REDE,\n"
    "               NVL(C.LIMITE_PEDIDO, 0) VALOR_LIMITE_PEDIDO, C.CGC_MATRIZ\n"
    "          FROM VELDA_FIN.CLIENTE C LEFT JOIN VELDA_FIN.SITUACAO_CLIENTE S\n"
    "               ON S.SEQUENCIAL_SITUACAO_CLIENTE = C.SEQUENCIAL_SITUACAO_CLIENTE\n"
    "         WHERE C.CODIGO_CLIENTE = :CODIGO_CLIENTE) X";

// Row order of the situation box. Position i here must match position i of `titulos` in the
// constructor and of the two six-element text arrays, so a column added or moved in one place has
// to follow in the others, the loop bound of 6 included. The names are aliases of kSqlSituacao,
// and the balance is worked out there: credit 1000, debt 300 and pending orders 200 give 500, with
// a null amount counted as zero.
const char* const kColunasSituacao[] = {"VALOR_CREDITO_TOTAL",  "VALOR_DEBITO_FINANCEIRO", "VALOR_DISPONIVEL_EXIBICAO",
                                       "VALOR_TOLERANCIA_CTG", "VALOR_LIMITE_PEDIDO",     "VALOR_DEBITO_PED_EXIBICAO"};

}  // namespace

// Creates the controls in code and binds them to the list's request dataset. A null list leaves
// MainTable null and the request's controls unbound, while the situation texts still get a source
// because the form holds those queries itself. The class declares each query before the data
// source that takes its address, and that order should be kept.
TF_Solicita_Alteracao_Limite_Credito_Detalhe::TF_Solicita_Alteracao_Limite_Credito_Detalhe(
    TF_Solicita_Alteracao_Limite_Credito* lista, const QString& name)
    : TF_DetailGrid5(lista, name),
      Q_Situacao_Cliente(&Data_Base(), "Q_Situacao_Cliente"),
      DS_Situacao_Cliente(&Q_Situacao_Cliente),
      Q_Situacao_Rede(&Data_Base(), "Q_Situacao_Rede"),
      DS_Situacao_Rede(&Q_Situacao_Rede),
      lista_(lista) {
    SetCaption(QStringLiteral("Detalhes Solicitação de Limite de Crédito"));
    SetClientWidth(720);
    SetClientHeight(400);
    Q_Situacao_Cliente.SQL().SetText(QString::fromUtf8(kSqlSituacao));
    Q_Situacao_Rede.SQL().SetText(QString::fromUtf8(kSqlSituacao));
    // Both queries run the same SQL for different client codes, so they share one handler. It sets
    // the formats after the opening, on the fields of the result just opened, and does so again at
    // each opening.
    for (data::Query* Q : {&Q_Situacao_Cliente, &Q_Situacao_Rede})
        Q->AfterOpen = [](data::Dataset& d) {
            for (const char* c : kColunasSituacao)
                d.FieldByName(QLatin1String(c))->SetDisplayFormat(QStringLiteral("#,###,###,##0.00"));
            // The texts already drawn take the format.
            d.DataEvent(data::deDataSetChange);
        };
    data::DataSource* ds = lista ? lista->DS_MainTable : nullptr;
    MainTable = lista ? lista->MainTable : nullptr;

    auto* painel = new ui::Panel(this, QStringLiteral("Panel1"), this);
    painel->SetAlign(ui::alClient);
    painel->SetCaption(QString());
    // The default width of 110 from x = 8 ends at 118, just short of the inputs that start at 120.
    auto rotulo = [this, painel](const QString& texto, int x, int y, int w = 110) {
        auto* l = new ui::Label(this, QString(), painel);
        l->SetCaption(texto);
        l->SetBounds(x, y, w, 15);
        return l;
    };
    // Without a data source the binding is skipped but the control is still created, so the member
    // pointers are set either way.
    auto edit = [this, painel, ds](const QString& nome, const QString& campo, int x, int y, int w) {
        auto* e = new ui::DBEdit(this, nome, painel);
        e->SetBounds(x, y, w, 21);
        if (ds) e->Bind(ds, campo);
        return e;
    };
    // Parent and source are arguments because this serves the request panel, the approval box and
    // the situation box, and the last reads from the form's own queries.
    auto texto = [this, ds](ui::Control* pai, const QString& nome, data::DataSource* fonte, const QString& campo, int x,
                            int y, int w) {
        auto* t = new ui::DBText(this, nome, pai);
        t->SetBounds(x, y, w, 15);
        if (fonte) t->Bind(fonte, campo);
        return t;
    };
    rotulo(QStringLiteral("Cliente"), 8, 12);
    DBE_Codigo = edit(QStringLiteral("DBE_Codigo"), QStringLiteral("CODIGO_CLIENTE"), 120, 8, 80);
    btnCliente = new ui::SpeedButton(this, QStringLiteral("btnCliente"), painel);
    btnCliente->SetCaption(QStringLiteral("..."));
    btnCliente->SetBounds(202, 8, 23, 21);
    lblCGC = rotulo(QStringLiteral("CNPJ "), 8, 38);
    DBE_CGC = edit(QStringLiteral("DBE_CGC"), QStringLiteral("CGC"), 120, 34, 150);
    lblRazaoSocial = rotulo(QStringLiteral("Razão Social "), 8, 64);
    DBE_RazaoSocial = edit(QStringLiteral("DBE_RazaoSocial"), QStringLiteral("RAZAO_SOCIAL"), 120, 60, 300);
    rotulo(QStringLiteral("Fantasia"), 8, 90);
    DBE_Fantasia = edit(QStringLiteral("DBE_Fantasia"), QStringLiteral("NOME_FANTAZIA"), 120, 86, 300);
    // PreencheCliente fills these from the client's register, so the user can neither type in them
    // nor tab to them.
    for (ui::DBEdit* e : {DBE_CGC, DBE_RazaoSocial, DBE_Fantasia}) {
        e->SetReadOnly(true);
        e->SetTabStop(false);
        e->SetColor(ui::clBtnFace);
    }
    rotulo(QStringLiteral("Valor Solicitado"), 8, 116);
    DBE_ValorSolicitado = edit(QStringLiteral("DBE_ValorSolicitado"), QStringLiteral("VALOR_SOLICITADO"), 120, 112, 120);
    rotulo(QStringLiteral("Motivo"), 8, 142);
    DBM_Motivo = new ui::DBMemo(this, QStringLiteral("DBM_Motivo"), painel);
    DBM_Motivo->SetBounds(120, 138, 300, 60);
    // Typing stops at 128 characters; a longer MOTIVO needs this limit raised as well.
    DBM_Motivo->SetMaxLength(128);
    if (ds) DBM_Motivo->Bind(ds, QStringLiteral("MOTIVO"));
    rotulo(QStringLiteral("Situação"), 8, 208);
    txtSituacao = texto(painel, QStringLiteral("txtSituacao"), ds, QStringLiteral("INFO_SITUACAO"), 120, 208, 120);
    rotulo(QStringLiteral("Origem"), 250, 208, 50);
    txtOrigem = texto(painel, QStringLiteral("txtOrigem"), ds, QStringLiteral("ORIGEM_SOLICITACAO"), 300, 208, 150);

    // The approval side, written outside this system.
    gbAprovacao = new ui::GroupBox(this, QStringLiteral("gbAprovacao"), painel);
    gbAprovacao->SetCaption(QStringLiteral("Aprovação"));
    gbAprovacao->SetBounds(8, 232, 412, 110);
    struct Linha {
        const char* titulo;
        const char* campo;
    };
    int y = 18;
    // Rows step by 17 from y = 18, so the fifth starts at 86 and ends at 101, inside the box's
    // height of 110; a sixth would end at 118 and need a taller box. The texts are named after
    // their field, such as txtVALOR_APROVADO, and no member keeps them.
    for (const Linha& l : {Linha{"Data Situação", "DATA_SITUACAO"}, Linha{"Valor Anterior", "VALOR_ANTERIOR"},
                           Linha{"Valor Aprovado", "VALOR_APROVADO"}, Linha{"Valor Recomendado", "VALOR_RECOMENDADO"},
                           Linha{"Usuário", "USUARIO_APROVACAO"}}) {
        auto* r = new ui::Label(this, QString(), gbAprovacao);
        r->SetCaption(QString::fromUtf8(l.titulo));
        r->SetBounds(8, y, 110, 15);
        texto(gbAprovacao, QStringLiteral("txt%1").arg(QLatin1String(l.campo)), ds, QLatin1String(l.campo), 120, y, 200);
        y += 17;
    }

    // The client's situation, with the chain's beside it for a branch.
    gbSituacaoCliente = new ui::GroupBox(this, QStringLiteral("gbSituacaoCliente"), painel);
    gbSituacaoCliente->SetCaption(QStringLiteral("Situação do Cliente "));
    gbSituacaoCliente->SetBounds(430, 8, 280, 150);
    auto* lblCliente = new ui::Label(this, QStringLiteral("lblClienteSituacao"), gbSituacaoCliente);
    lblCliente->SetCaption(QStringLiteral("Cliente"));
    lblCliente->SetBounds(120, 16, 70, 15);
    lblRede = new ui::Label(this, QStringLiteral("lblRede"), gbSituacaoCliente);
    lblRede->SetCaption(QStringLiteral("Rede"));
    lblRede->SetBounds(196, 16, 70, 15);
    const char* titulos[] = {"Limite Crédito", "Débito", "Saldo", "Tolerância Categ.", "Limite p/ Pedido", "Pedidos Pendentes"};
    // Row i sits at 34 + 16 * i: the last starts at 114 and ends at 129, just above the situation
    // description at 132. The client's column spans 120 to 192 and the chain's 196 to 268, and
    // both read the same column name from their own query.
    for (int i = 0; i < 6; ++i) {
        auto* r = new ui::Label(this, QString(), gbSituacaoCliente);
        r->SetCaption(QString::fromUtf8(titulos[i]));
        r->SetBounds(8, 34 + 16 * i, 110, 15);
        txtSituacaoCliente[i] = texto(gbSituacaoCliente, QStringLiteral("txtCliente%1").arg(i), &DS_Situacao_Cliente,
                                      QLatin1String(kColunasSituacao[i]), 120, 34 + 16 * i, 72);
        txtSituacaoRede[i] = texto(gbSituacaoCliente, QStringLiteral("txtRede%1").arg(i), &DS_Situacao_Rede,
                                   QLatin1String(kColunasSituacao[i]), 196, 34 + 16 * i, 72);
    }
    txtDescricaoSituacao = texto(gbSituacaoCliente, QStringLiteral("txtDescricaoSituacao"), &DS_Situacao_Cliente,
                                 QStringLiteral("DESCRICAO_SITUACAO"), 8, 132, 260);

    FirstTabField = DBE_Codigo;
    // A typed code is resolved when the edit is left, and the button's handler ends in the same
    // routine, so both ways of choosing a client fill the record alike.
    DBE_Codigo->OnExit = [this](ui::Component& s) { DBE_CodigoExit(s); };
    btnCliente->OnClick = [this](ui::Component& s) { btnClienteClick(s); };
}

// Locks or frees the choice of client. The New button and menu item go along, since a record
// started while the code is locked could not be given a client here.
void TF_Solicita_Alteracao_Limite_Credito_Detalhe::TravaCliente(bool trava) {
    // The casts give the braced list a single element type, which pointers to different control
    // classes would not.
    for (ui::Control* c : {static_cast<ui::Control*>(DBE_Codigo), static_cast<ui::Control*>(btnCliente),
                           static_cast<ui::Control*>(B_Novo)})
        c->SetEnabled(!trava);
    Novo1->SetEnabled(!trava);
}

// Fills a new record before the screen shows. The code has to be in the record before
// PreencheCliente, which reads it from there, and the lock has to come before ShowModal, which
// returns once the screen has closed. FormShow leaves that lock alone because it finds the record
// still inserting.
void TF_Solicita_Alteracao_Limite_Credito_Detalhe::DadosCliente(const QString& AOrigem, double ACodigoCliente) {
    MainTable = lista_->MainTable;
    if (!MainTable->Active()) MainTable->Open();
    MainTable->Insert();
    MainTable->FieldByName(QStringLiteral("CODIGO_CLIENTE"))->SetAsFloat(ACodigoCliente);
    MainTable->FieldByName(QStringLiteral("ORIGEM"))->SetAsString(AOrigem);
    // ORIGEM keeps the code; the text goes into its own field because txtOrigem shows that one.
    MainTable->FieldByName(QStringLiteral("ORIGEM_SOLICITACAO"))->SetAsString(TextoOrigemSolicitacao(AOrigem));
    PreencheCliente();
    TravaCliente(true);
    ShowModal();
}

// The client's tax id and names into the request; the captions and the mask follow its person kind.
void TF_Solicita_Alteracao_Limite_Credito_Detalhe::PreencheCliente() {
    // The code is read from the record and the results are written back to it, so MainTable must
    // be in insert or edit state here.
    auto Q = pedido_detalhe::abreConsulta(
        QStringLiteral("SELECT CGC, RAZAO_SOCIAL, NOME_FANTAZIA, TIPO_PESSOA FROM VELDA_FIN.CLIENTE WHERE CODIGO_CLIENTE = :CLIENTE"),
        {{"CLIENTE", MainTable->FieldByName(QStringLiteral("CODIGO_CLIENTE"))->Value()}});
    // An unknown code empties the three fields, so the name of a previously chosen client does not
    // stay beside it.
    const bool achou = !Q->IsEmpty();
    for (const char* c : {"CGC", "RAZAO_SOCIAL", "NOME_FANTAZIA"})
        MainTable->FieldByName(QLatin1String(c))->SetValue(achou ? Q->FieldByName(QLatin1String(c))->Value() : QVariant());
    const QString tipo = achou ? Q->FieldByName(QStringLiteral("TIPO_PESSOA"))->AsString() : QString();
    // The 0 in the mask keeps the punctuation out of the stored value: 12345678901 shows as
    // 123.456.789-01, and for a company 12345678901234 shows as 12.345.678/9012-34. Another person
    // kind, or an unknown client, leaves the captions and the mask as they were.
    if (tipo == QLatin1String("F")) {
        lblCGC->SetCaption(QStringLiteral("CPF "));
        lblRazaoSocial->SetCaption(QStringLiteral("Nome "));
        DBE_CGC->SetEditMask(QStringLiteral("999.999.999-99;0;_"));
    } else if (tipo == QLatin1String("J")) {
        lblCGC->SetCaption(QStringLiteral("CNPJ "));
        lblRazaoSocial->SetCaption(QStringLiteral("Razão Social "));
        DBE_CGC->SetEditMask(QStringLiteral("99.999.999/9999-99;0;_"));
    }
}

// Reloads both columns of the situation box for the record's client. The new parameter takes
// effect at the opening, hence the order close, set, open. The chain's query gets the code of the
// client whose tax id equals CGC_MATRIZ.
void TF_Solicita_Alteracao_Limite_Credito_Detalhe::CarregaSituacao() {
    const QVariant cliente = MainTable->FieldByName(QStringLiteral("CODIGO_CLIENTE"))->Value();
    Q_Situacao_Cliente.Close();
    Q_Situacao_Cliente.ParamByName(QStringLiteral("CODIGO_CLIENTE"))->SetValue(cliente);
    Q_Situacao_Cliente.Open();
    const QString matriz =
        Q_Situacao_Cliente.IsEmpty() ? QString() : Q_Situacao_Cliente.FieldByName(QStringLiteral("CGC_MATRIZ"))->AsString();
    const bool rede = !matriz.trimmed().isEmpty();
    // Closed before the test, so a client with a blank CGC_MATRIZ does not keep the chain figures
    // of the client shown before it.
    Q_Situacao_Rede.Close();
    if (rede) {
        Q_Situacao_Rede.ParamByName(QStringLiteral("CODIGO_CLIENTE"))
            ->SetValue(BuscaValorCampo(QStringLiteral("VELDA_FIN.CLIENTE"), QStringLiteral("CODIGO_CLIENTE"),
                                       QStringLiteral("CGC"), matriz));
        Q_Situacao_Rede.Open();
    }
    lblRede->SetVisible(rede);
    for (ui::DBText* t : txtSituacaoRede) t->SetVisible(rede);
}

// Sets what may be edited at each showing. An inserting record keeps its controls as they are, so
// a request begun by DadosCliente stays fixed to its client, while one inserted without that lock
// can still have its client chosen. An existing record has its client locked, and one whose
// SITUACAO is A can be neither changed nor saved.
void TF_Solicita_Alteracao_Limite_Credito_Detalhe::FormShow(ui::Component& sender) {
    TF_DetailGrid5::FormShow(sender);
    if (!MainTable || !MainTable->Active()) return;
    CarregaSituacao();
    // The colour goes by the displayed text, while the approval test below goes by the SITUACAO
    // code; another wording for Pendente would turn pending requests navy.
    txtSituacao->SetFontColor(MainTable->FieldByName(QStringLiteral("INFO_SITUACAO"))->AsString() == QLatin1String("Pendente")
                                  ? ui::clRed
                                  : ui::clNavy);
    MainTable->FieldByName(QStringLiteral("VALOR_SOLICITADO"))->SetDisplayFormat(QStringLiteral("###,###,##0.00"));
    if (MainTable->State() != data::dsInsert) {
        TravaCliente(true);
        const bool aprovada = MainTable->FieldByName(QStringLiteral("SITUACAO"))->AsString() == QLatin1String("A");
        DBE_ValorSolicitado->SetEnabled(!aprovada);
        DBM_Motivo->SetEnabled(!aprovada);
        B_Grava->SetEnabled(!aprovada);
        Grava1->SetEnabled(!aprovada);
    }
}

// Enables again what FormShow and DadosCliente disabled. FormShow does not touch these controls
// for an inserting record, so without this a new request shown after an approved one would open
// with its amount, reason and save button disabled.
void TF_Solicita_Alteracao_Limite_Credito_Detalhe::FormClose(ui::Component& sender, ui::TCloseAction& action) {
    TF_DetailGrid5::FormClose(sender, action);
    TravaCliente(false);
    for (ui::Control* c : {static_cast<ui::Control*>(DBE_ValorSolicitado), static_cast<ui::Control*>(DBM_Motivo),
                           static_cast<ui::Control*>(B_Grava)})
        c->SetEnabled(true);
    Grava1->SetEnabled(true);
}

// The inherited save runs first, and the state afterwards tells whether it posted the record. A
// record no longer inserting is left to what the inherited save did, so it is not written twice.
void TF_Solicita_Alteracao_Limite_Credito_Detalhe::B_GravaClick(ui::Component& sender) {
    TF_DetailGrid5::B_GravaClick(sender);
    // A request the save left inserting is posted and written.
    if (MainTable && MainTable->State() == data::dsInsert) {
        // Posting comes first because the record has to leave insert state before its update can
        // be applied and committed.
        MainTable->Post();
        MainTable->ApplyUpdates();
        Data_Base().CommitAtOnce({MainTable});
    }
}

// Does nothing while the record is merely browsed, since PreencheCliente would then write to
// fields that are not open for change.
void TF_Solicita_Alteracao_Limite_Credito_Detalhe::DBE_CodigoExit(ui::Component&) {
    if (!MainTable || !(MainTable->State() == data::dsInsert || MainTable->State() == data::dsEdit)) return;
    PreencheCliente();
    CarregaSituacao();
}

void TF_Solicita_Alteracao_Limite_Credito_Detalhe::btnClienteClick(ui::Component&) {
    DBE_Codigo->SetFocus();
    const QVariant cliente = PesquisaClienteSolicitacao();
    // A search closed without a choice gives an empty value, and the record keeps the client it
    // had.
    if (pedido_detalhe::vazio(cliente)) return;
    MainTable->FieldByName(QStringLiteral("CODIGO_CLIENTE"))->SetValue(cliente);
    // Called by hand because the focus is still on the code edit, so setting the field from here
    // does not raise its exit event.
    DBE_CodigoExit(*DBE_Codigo);
}
