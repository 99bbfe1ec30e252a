/*
 * Runs the dialog that settles receivable titles with cheques. Both grids show queries owned by
 * the settlement screen (tela), one with the lines and one with the cheques, and the two detail
 * forms edit their current rows. The handlers open a transaction if none is running, let a detail
 * form or Confirma write the change, then refresh the totals and the rule for adding. B_OKClick
 * compares both sums and writes the settlement rows and their links in one transaction, while
 * B_CancelaClick rolls back and removes the cheques already committed. The settlement type is read
 * from tela->Edit3 when the dialog shows, since the account rules depend on it.
 */
#include "finance/receivables/settlement/U_Recebimento_Titulo_Cheque.h"

#include "core/U_DataModule_Library.h"
#include "core/U_PesquisaGlobal.h"
#include "core/U_VELDA.h"
#include "finance/receivables/U_Recebimento_Titulo.h"
#include "finance/receivables/settlement/U_Recebimento_Titulo_Banco_Detalhe.h"
#include "finance/receivables/settlement/U_Recebimento_Titulo_Cheque_Detalhe.h"
#include "platform/data/Database.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/hostdb/Connection.h"
#include "platform/hostdb/Decimal.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/GridDBGrid.h"
#include "platform/ui/StdCtrls.h"

namespace {
QString Formata(double v) {
    return rtl::FormatFloat(QStringLiteral(",0.00"), v);
}
}  // namespace

// Controls are placed from top to bottom with a running y, so a changed step moves everything
// below it. Both detail forms are created here once and reused by the handlers. The screen must
// outlive the dialog: its queries feed the grids and the destructor still reads it.
TF_Recebimento_Titulo_Cheque::TF_Recebimento_Titulo_Cheque(TF_Recebimento_Titulo* owner)
    : TFilter(owner, QStringLiteral("F_Recebimento_Titulo_Cheque")), tela(owner) {
    SetCaption(QStringLiteral("Detalhes Recebimento"));
    SetBorderIcons(0);  // no close button: "&OK" or "&Cancela"
    SetClientWidth(640);
    SetClientHeight(470);
    // The form sees keys before the focused control does; the F4 handler at the end depends on
    // this.
    SetKeyPreview(true);
    auto rotulo = [this](const QString& nome, const QString& texto, ui::Control* pai, int x, int y, int w) {
        auto* l = new ui::Label(this, nome, pai);
        l->SetCaption(texto);
        l->SetBounds(x, y, w, 15);
        return l;
    };
    auto botao = [this](const QString& nome, const QString& texto, ui::Control* pai, int x, int y, int w) {
        auto* b = new ui::SpeedButton(this, nome, pai);
        b->SetCaption(texto);
        b->SetBounds(x, y, w, w == 23 ? 21 : 25);
        return b;
    };
    int y = 48;
    rotulo(QStringLiteral("Label1"), QStringLiteral("Conta"), this, 8, y + 3, 40);
    Edit1 = new ui::Edit(this, QStringLiteral("Edit1"), this);
    Edit1->SetBounds(52, y, 90, 21);
    b_conta = botao(QStringLiteral("b_conta"), QString(), this, 144, y, 23);
    Label_NomeConta = rotulo(QStringLiteral("Label_NomeConta"), QString(), this, 174, y + 3, 458);
    y += 24;
    rotulo(QStringLiteral("Label2"), QStringLiteral("Banco"), this, 8, y, 40);
    Label_Banco = rotulo(QStringLiteral("Label_Banco"), QString(), this, 52, y, 40);
    Label_NomeBanco = rotulo(QStringLiteral("Label_NomeBanco"), QString(), this, 96, y, 200);
    rotulo(QStringLiteral("Label3"), QStringLiteral("Agência"), this, 304, y, 50);
    Label_Agencia = rotulo(QStringLiteral("Label_Agencia"), QString(), this, 356, y, 50);
    Label_NomeAgencia = rotulo(QStringLiteral("Label_NomeAgencia"), QString(), this, 410, y, 222);
    y += 22;
    // Builds a titled box with a read-only grid and hands both back through the references. The
    // box takes the last character of the grid's name, so DBGrid2 gives GroupBox2. The buttons
    // placed in a box can be created only after this call.
    auto grade = [this](ui::DBGrid*& g, ui::GroupBox*& caixa, const QString& nome, const QString& titulo,
                        int y0, const std::vector<std::pair<const char*, const char*>>& colunas,
                        data::DataSource* fonte) {
        caixa = new ui::GroupBox(this, QStringLiteral("GroupBox") + nome.right(1), this);
        caixa->SetCaption(titulo);
        caixa->SetBounds(8, y0, 624, 160);
        g = new ui::DBGrid(this, nome, caixa);
        g->SetBounds(8, 18, 520, 134);
        g->SetReadOnly(true);
        for (const auto& [campo, t] : colunas) {
            auto* c = g->Columns.Add();
            c->FieldName = QLatin1String(campo);
            c->Title.Caption = QString::fromUtf8(t);
            c->Width = 80;
        }
        g->SetDataSource(fonte);
    };
    // The sources point at the screen's own queries, so the dialog, its detail forms and the
    // screen share the same current row and the same cached changes.
    DS_Linhas.SetDataSet(&tela->Q_Recebimento_Titulo);
    DS_Cheques.SetDataSet(&tela->Q_Cheque_Pre);
    grade(DBGrid1, GroupBox1, QStringLiteral("DBGrid1"), QStringLiteral("Títulos"), y,
          {{"CODIGO_ESPECIE", "Espécie"},
           {"NUMERO_TITULO", "Título"},
           {"VALOR_BRUTO", "Valor"},
           {"ACRESCIMOS", "Acréscimos"},
           {"DESCONTOS", "Descontos"},
           {"VALOR_LIQUIDO", "Líquido"}},
          &DS_Linhas);
    b_modifica = botao(QStringLiteral("b_modifica"), QStringLiteral("Modifica"), GroupBox1, 536, 18, 80);
    b_exclui = botao(QStringLiteral("b_exclui"), QStringLiteral("Exclui"), GroupBox1, 536, 48, 80);
    y += 164;
    rotulo(QStringLiteral("Label4"), QStringLiteral("Total"), this, 400, y, 40);
    Label_Total = rotulo(QStringLiteral("Label_Total"), QString(), this, 444, y, 90);
    Label_Total->SetAlignment(ui::taRightJustify);
    y += 20;
    grade(DBGrid2, GroupBox2, QStringLiteral("DBGrid2"), QStringLiteral("Cheques"), y,
          {{"CODIGO_BANCO", "Banco"},
           {"CODIGO_AGENCIA", "Agência"},
           {"NUMERO_CONTA", "Conta"},
           {"NUMERO_CHEQUE", "Cheque"},
           {"CLIENTE", "Sacado"},
           {"VALOR", "Valor"}},
          &DS_Cheques);
    b_adiciona = botao(QStringLiteral("b_adiciona"), QStringLiteral("Adiciona"), GroupBox2, 536, 18, 80);
    b_modifica_cheque =
        botao(QStringLiteral("b_modifica_cheque"), QStringLiteral("Modifica"), GroupBox2, 536, 48, 80);
    b_exclui_cheque =
        botao(QStringLiteral("b_exclui_cheque"), QStringLiteral("Exclui"), GroupBox2, 536, 78, 80);
    y += 164;
    rotulo(QStringLiteral("Label5"), QStringLiteral("Total"), this, 400, y, 40);
    lbTotalCheque = rotulo(QStringLiteral("lbTotalCheque"), QString(), this, 444, y, 90);
    lbTotalCheque->SetAlignment(ui::taRightJustify);

    Edit1->OnExit = [this](ui::Component&) { VerificaConta(); };
    b_conta->OnClick = [this](ui::Component&) { PesquisaConta(); };
    Edit1->OnKeyDown = [this](ui::Control&, int& key, ui::TShiftState shift) {
        // F3 works only while the search button is enabled, as FormShow disables it when the
        // settlement type fixes the account. Setting key to 0 marks the key as handled.
        if (key == ui::VK_F3 && shift == 0 && b_conta->Enabled()) {
            key = 0;
            b_conta->Click();
        }
    };
    b_modifica->OnClick = [this](ui::Component&) { b_modificaClick(); };
    b_exclui->OnClick = [this](ui::Component&) { b_excluiClick(); };
    b_adiciona->OnClick = [this](ui::Component&) { b_adicionaClick(); };
    b_modifica_cheque->OnClick = [this](ui::Component&) { b_modifica_chequeClick(); };
    b_exclui_cheque->OnClick = [this](ui::Component&) { b_exclui_chequeClick(); };
    DBGrid1->OnDblClick = [this](ui::Component&) { b_modificaClick(); };
    DBGrid2->OnDblClick = [this](ui::Component&) { b_modifica_chequeClick(); };
    DBGrid1->OnKeyDown = [this](ui::Control&, int& key, ui::TShiftState shift) {
        if (key == ui::VK_RETURN && shift == 0) {
            key = 0;
            b_modificaClick();
        } else if (key == ui::VK_DELETE && shift == ui::ssCtrl && b_exclui->Enabled()) {
            key = 0;
            b_excluiClick();
        }
    };
    // The Enabled test on Insert matters: RegraAdiciona disables the button when one cheque pays
    // several lines, and the key has to obey the same rule. The shift state is compared exactly,
    // so Ctrl+Shift+Del deletes nothing.
    DBGrid2->OnKeyDown = [this](ui::Control&, int& key, ui::TShiftState shift) {
        if (key == ui::VK_INSERT && shift == 0 && b_adiciona->Enabled()) {
            key = 0;
            b_adicionaClick();
        } else if (key == ui::VK_RETURN && shift == 0) {
            key = 0;
            b_modifica_chequeClick();
        } else if (key == ui::VK_DELETE && shift == ui::ssCtrl && b_exclui_cheque->Enabled()) {
            key = 0;
            b_exclui_chequeClick();
        }
    };
    // F4 would close the window (Alt+F4) or drop a list open: neither may end the settlement.
    OnKeyDown = [](ui::Control&, int& key, ui::TShiftState) {
        if (key == ui::VK_F4) key = 0;
    };
    F_Detalhe = new TF_Recebimento_Titulo_Banco_Detalhe(this);
    F_Cheque = new TF_Recebimento_Titulo_Cheque_Detalhe(this);
    tela->conta_cheque = Edit1;
    OnShow = [this](ui::Component&) { FormShow(); };
}

// Clears the screen's pointer only while it still names this dialog's field. No pointer to a
// destroyed control stays behind, and a field registered since by another dialog is kept.
TF_Recebimento_Titulo_Cheque::~TF_Recebimento_Titulo_Cheque() {
    if (tela->conta_cheque == Edit1) tela->conta_cheque = nullptr;
}

// The handlers that edit or delete call this first, because Confirma ends the running transaction
// with its commit. A transaction already open is joined, not nested.
void TF_Recebimento_Titulo_Cheque::IniciaTransacao() {
    // In a goods return too: its wizard opens no transaction around the settlement.
    data::Database& banco = Data_Base();
    if (!banco.InTransaction()) banco.StartTransaction();
}

// Writes the cached changes of q and commits them. If ApplyUpdates fails, the cache is dropped and
// the error passed on before any commit, so the refused change is not sent again together with the
// next one.
void TF_Recebimento_Titulo_Cheque::Confirma(data::Query& q) {
    try {
        q.ApplyUpdates();
    } catch (...) {
        q.CancelUpdates();
        throw;
    }
    // As the base form's save, the change is committed (the dialog's open transaction too).
    data::Database& banco = Data_Base();
    if (banco.InTransaction()) banco.Commit();
    if (!banco.CommitAtOnce({&q})) q.CommitUpdates();
}

// Runs at each showing: turns on the buttons an earlier use may have switched off, shows both
// totals and proposes the account of the settlement type.
void TF_Recebimento_Titulo_Cheque::FormShow() {
    gravado = false;
    b_adiciona->SetEnabled(true);
    b_exclui->SetEnabled(true);
    b_exclui_cheque->SetEnabled(true);
    IniciaTransacao();
    Label_Total->SetCaption(Formata(Q_Total()));
    Valor_Total_Cheque();
    data::Query q(&Data_Base(), "Q_TipoBaixa");
    // The outer join keeps the row of a type that has no account, so its permission flag can still
    // be read. NVL turns an unset flag into 0, which below means that the account is fixed.
    q.SQL().SetText(
        QStringLiteral("SELECT C.NUMERO_CONTA, NVL(T.PERMITE_ALTERAR_CONTA, 0) PERMITE_ALTERAR_CONTA\n"
                       "  FROM VELDA_FIN.TIPO_BAIXA T\n"
                       "  LEFT JOIN VELDA_FIN.CONTA_CORRENTE C ON C.SEQUENCIAL_CONTA_CORRENTE = "
                       "T.SEQUENCIAL_CONTA_CORRENTE\n"
                       " WHERE T.CODIGO_TIPO_BAIXA = :TIPO"));
    q.ParamByName(QStringLiteral("TIPO"))->SetAsInteger(tela->Edit3->Text().trimmed().toInt());
    q.Open();
    Edit1->SetText(q.FieldByName(QStringLiteral("NUMERO_CONTA"))->AsString());
    // Checked silently, as the clerk has typed nothing yet. If the proposed account is missing or
    // not permitted, the method stops before the lock below and the field stays open for another
    // one.
    if (!VerificaConta(false)) return;
    if (q.FieldByName(QStringLiteral("PERMITE_ALTERAR_CONTA"))->AsInteger() == 0) {
        Edit1->SetReadOnly(true);
        Edit1->SetColor(ui::clBtnFace);
        b_conta->SetEnabled(false);
    }
}

// Reads the sum from the work table, not from the grid's cached rows, so a change counts only once
// it has been applied. NVL yields 0 when no line is left. The cheque detail takes the same sum as
// the proposed value of the first cheque.
double TF_Recebimento_Titulo_Cheque::Q_Total() const {
    data::Query q(&Data_Base(), "Q_Total");
    q.SQL().SetText(QStringLiteral("SELECT NVL(SUM(VALOR_LIQUIDO), 0) FROM WORK_RECEBIMENTO"));
    q.Open();
    return q.Fields(0)->AsFloat();
}

// The FROM and WHERE part shared by VerificaConta and PesquisaConta, so that both accept the same
// accounts. It ends inside the WHERE clause: callers put their select list in front and append
// further AND conditions.
QString TF_Recebimento_Titulo_Cheque::SqlContas() const {
    QString sql = QStringLiteral(
        "  FROM VELDA_FIN.CONTA_CORRENTE C\n"
        "  JOIN VELDA_FIN.AGENCIA A ON A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA\n"
        "  JOIN VELDA_FIN.BANCO B ON B.CODIGO_BANCO = A.CODIGO_BANCO\n"
        " WHERE C.ATIVA = 'S'\n"
        "   AND VELDA_FIN.PKG_TIPO_BAIXA.PERMISSAO_CONTA_CORRENTE(:TIPO, C.SEQUENCIAL_CONTA_CORRENTE) = 1\n");
    // Limits the accounts to the settlement's company and to companies that have it as a branch.
    // With company 3 and a FILIAL row naming it as a branch of company 1, accounts of 3 and of 1
    // qualify. :EMPRESA exists in the text only in this case, hence the callers' test before they
    // bind it.
    if (LeConfiguracao(QStringLiteral("utiliza_empresa_local")).toInt() == 1)
        sql += QStringLiteral(
            "   AND (C.CODIGO_EMPRESA = :EMPRESA OR C.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA FROM "
            "VELDA_FIS.FILIAL F\n"
            "                                                         WHERE F.CODIGO_EMPRESA_FILIAL = "
            ":EMPRESA))\n");
    return sql;
}

bool TF_Recebimento_Titulo_Cheque::VerificaConta(bool mensagem) {
    const QString sql = SqlContas();
    data::Query q(&Data_Base(), "Q_Conta");
    q.SQL().SetText(
        QStringLiteral(
            "SELECT C.NOME, B.CODIGO_BANCO, A.NUMERO_AGENCIA, B.NOME NOME_BANCO, A.NOME NOME_AGENCIA\n") +
        sql + QStringLiteral("   AND C.NUMERO_CONTA = :CONTA"));
    q.ParamByName(QStringLiteral("TIPO"))->SetAsInteger(tela->Edit3->Text().trimmed().toInt());
    if (sql.contains(QLatin1String(":EMPRESA")))
        q.ParamByName(QStringLiteral("EMPRESA"))->SetAsInteger(tela->EmpresaBaixa());
    q.ParamByName(QStringLiteral("CONTA"))->SetAsString(Edit1->Text().trimmed());
    q.Open();
    // The captions are emptied in silent mode as well, so that no name of an earlier account stays
    // beside a number that was not found.
    if (q.IsEmpty()) {
        for (ui::Label* l : {Label_NomeConta, Label_Banco, Label_Agencia, Label_NomeBanco, Label_NomeAgencia})
            l->SetCaption(QString());
        if (!mensagem) return false;
        ui::MessageDlg(QStringLiteral("Número de Conta Corrente Inválido !"), ui::mtError, {ui::mbOK});
        if (Edit1->CanFocus()) Edit1->SetFocus();
        return false;
    }
    Label_NomeConta->SetCaption(q.FieldByName(QStringLiteral("NOME"))->AsString());
    Label_Banco->SetCaption(q.FieldByName(QStringLiteral("CODIGO_BANCO"))->AsString());
    Label_Agencia->SetCaption(q.FieldByName(QStringLiteral("NUMERO_AGENCIA"))->AsString());
    Label_NomeBanco->SetCaption(q.FieldByName(QStringLiteral("NOME_BANCO"))->AsString());
    Label_NomeAgencia->SetCaption(q.FieldByName(QStringLiteral("NOME_AGENCIA"))->AsString());
    return true;
}

void TF_Recebimento_Titulo_Cheque::PesquisaConta() {
    const QString sql = SqlContas();
    data::Query& q = *F_PesquisaGlobal->Query;
    q.Close();
    q.SQL().SetText(
        QStringLiteral(
            "SELECT C.NUMERO_CONTA \"Conta\", C.NOME \"Nome\", A.NOME \"Agência\", B.NOME \"Banco\"\n") +
        sql + QStringLiteral("   AND UPPER(C.NOME) LIKE :WordSearch\n ORDER BY C.NOME"));
    q.ParamByName(QStringLiteral("TIPO"))->SetAsInteger(tela->Edit3->Text().trimmed().toInt());
    if (sql.contains(QLatin1String(":EMPRESA")))
        q.ParamByName(QStringLiteral("EMPRESA"))->SetAsInteger(tela->EmpresaBaixa());
    // The result comes from column 1, the account number; reordering the select list would change
    // what lands in Edit1.
    F_PesquisaGlobal->ResultField = 1;
    F_PesquisaGlobal->WordSearch = true;
    QVariant conta;
    F_PesquisaGlobal->Open(conta);
    if (!conta.isValid() || conta.isNull()) return;
    Edit1->SetText(conta.toString());
    // Text set by code does not pass through OnExit, so the check that fills the captions is
    // called here.
    VerificaConta();
}

void TF_Recebimento_Titulo_Cheque::Valor_Total_Cheque() {
    data::Query& c = tela->Q_Cheque_Pre;
    double total = 0;
    if (c.Active() && !c.IsEmpty()) {
        // The walk moves the current row, on which the change and delete buttons act, so the place
        // is marked and restored. The controls are off meanwhile to keep the grid from following
        // along.
        const data::TBookmark atual = c.GetBookmark();
        c.DisableControls();
        for (c.First(); !c.Eof(); c.Next())
            total = hostdb::decimal::add(total, c.FieldByName(QStringLiteral("VALOR"))->AsFloat());
        c.GotoBookmark(atual);
        c.EnableControls();
    }
    lbTotalCheque->SetCaption(Formata(total));
}

// With 3 lines and 1 cheque this is true and no further cheque may be added. With 1 line and 2
// cheques it is false, as one title may be paid by several. Several lines without a cheque also
// give false, so that the first can be entered.
bool TF_Recebimento_Titulo_Cheque::UmChequeVariosTitulos() const {
    data::Query& w = tela->Q_Recebimento_Titulo;
    data::Query& c = tela->Q_Cheque_Pre;
    return w.Active() && w.RecordCount() > 1 && c.Active() && !c.IsEmpty();
}

// Has to run after a deletion in either list: removing one of two lines, or the last cheque,
// allows adding again.
void TF_Recebimento_Titulo_Cheque::RegraAdiciona() {
    b_adiciona->SetEnabled(!UmChequeVariosTitulos());
}

void TF_Recebimento_Titulo_Cheque::b_adicionaClick() {
    IniciaTransacao();
    operacao = QStringLiteral("N");
    data::Query& c = tela->Q_Cheque_Pre;
    // Taken before NovoRegistro, while the list is still without the new row: only the first
    // cheque gets the lines' total as its proposed value. The detail reads this flag and operacao
    // when it shows, so both must be set by then.
    F_Cheque->mostra_valor = !c.Active() || c.IsEmpty();
    F_Cheque->NovoRegistro(&c);
    // The detail's FormShow may have turned the button on, so the rule is applied again
    // afterwards.
    RegraAdiciona();
    Valor_Total_Cheque();
}

void TF_Recebimento_Titulo_Cheque::b_modifica_chequeClick() {
    data::Query& c = tela->Q_Cheque_Pre;
    if (!c.Active() || c.IsEmpty()) return;
    IniciaTransacao();
    // Any value but "N" keeps the detail from overwriting customer and value of the existing
    // cheque.
    operacao = QStringLiteral("A");
    F_Cheque->B_Novo->SetEnabled(true);
    F_Cheque->AlteraRegistro(&c);
    Valor_Total_Cheque();
}

void TF_Recebimento_Titulo_Cheque::b_exclui_chequeClick() {
    data::Query& c = tela->Q_Cheque_Pre;
    if (!c.Active() || c.IsEmpty()) return;
    IniciaTransacao();
    if (ui::MessageDlg(QStringLiteral("Deseja excluir registro?"), ui::mtConfirmation, ui::mbYesNo) !=
        ui::mrYes)
        return;
    // Removes the row from the cached list only. Confirma writes and commits the deletion, so a
    // later "&Cancela" does not bring the cheque back.
    c.Delete();
    Confirma(c);
    RegraAdiciona();
    Valor_Total_Cheque();
}

void TF_Recebimento_Titulo_Cheque::b_modificaClick() {
    data::Query& w = tela->Q_Recebimento_Titulo;
    if (!w.Active() || w.IsEmpty()) return;
    IniciaTransacao();
    // Set on each call, because F_Detalhe is reused and would otherwise keep the values of its
    // last use.
    F_Detalhe->devolucao = tela->devolucao;
    F_Detalhe->empresa_local = tela->EmpresaBaixa();
    F_Detalhe->AlteraRegistro(&w);
    Label_Total->SetCaption(Formata(Q_Total()));
}

void TF_Recebimento_Titulo_Cheque::b_excluiClick() {
    data::Query& w = tela->Q_Recebimento_Titulo;
    if (!w.Active() || w.IsEmpty()) return;
    IniciaTransacao();
    if (ui::MessageDlg(QStringLiteral("Deseja excluir registro?"), ui::mtConfirmation, ui::mbYesNo) !=
        ui::mrYes)
        return;
    w.Delete();
    Confirma(w);
    // Q_Total asks the work table, so Confirma must have applied the deletion before the new total
    // is read.
    Label_Total->SetCaption(Formata(Q_Total()));
    RegraAdiciona();
}

// Checks the sums, checks the titles again, inserts, commits, refreshes the screen and closes with
// mrOk. A refusal before the inserts returns with the dialog still open, so the clerk can correct
// the entries.
void TF_Recebimento_Titulo_Cheque::B_OKClick(ui::Component&) {
    // Taking the focus away lets the field being edited finish its exit handling before the rows
    // are read.
    SetActiveControl(nullptr);
    data::Query& w = tela->Q_Recebimento_Titulo;
    data::Query& c = tela->Q_Cheque_Pre;
    double linhas = 0, cheques = 0;
    std::vector<double> chaves;
    if (w.Active())
        for (w.First(); !w.Eof(); w.Next())
            linhas = hostdb::decimal::add(linhas, w.FieldByName(QStringLiteral("VALOR_LIQUIDO"))->AsFloat());
    if (c.Active())
        for (c.First(); !c.Eof(); c.Next()) {
            cheques = hostdb::decimal::add(cheques, c.FieldByName(QStringLiteral("VALOR"))->AsFloat());
            chaves.push_back(c.FieldByName(QStringLiteral("SEQUENCIAL_CHEQUE_PRE"))->AsFloat());
        }
    // Compared as text with two decimals, so tiny remainders of the float sums do not count. Lines
    // of 150.25 and 49.75 match a cheque of 200.00, while one of 199.99 is refused.
    if (rtl::FormatFloat(QStringLiteral(",##0.00"), linhas) !=
        rtl::FormatFloat(QStringLiteral(",##0.00"), cheques)) {
        ui::MessageDlg(
            QStringLiteral("Valores do(s) Recebimento(s) e do(s) Cheque(s) não podem ser diferentes !\r"
                           "Processamento Cancelado."),
            ui::mtWarning, {ui::mbOK});
        return;
    }
    data::Database& banco = Data_Base();
    IniciaTransacao();
    // The titles' open values are read again under the write lock before the settlement rows: a title
    // another clerk settled since "Baixar" refuses the save, the box shown after the rollback.
    if (!tela->ConfereTitulosDasLinhas(w)) return;
    try {
        data::Query r(&banco, "Q_RecebimentoTituloCheque");
        r.SQL().SetText(
            QStringLiteral("INSERT INTO VELDA_FIN.RECEBIMENTO_TITULO_CHEQUE (ID_RECEBIMENTO_TITULO_CHEQUE, "
                           "SEQUENCIAL_TITULO_RECEBER,\n"
                           "  CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO, ACRESCIMO1, ACRESCIMO2, "
                           "DESCONTO1, DESCONTO2, DATA,\n"
                           "  CONTA_ACRESCIMO1, CONTA_ACRESCIMO2, CONTA_DESCONTO1, CONTA_DESCONTO2, USUARIO, "
                           "DATA_CRIACAO)\n"
                           "VALUES (:ID, :SEQUENCIAL_TITULO_RECEBER, :CODIGO_TIPO_BAIXA, :VALOR_BRUTO, "
                           ":VALOR_LIQUIDO, :ACRESCIMO1,\n"
                           "  :ACRESCIMO2, :DESCONTO1, :DESCONTO2, TRUNC(:DATA), :CONTA_ACRESCIMO1, "
                           ":CONTA_ACRESCIMO2, :CONTA_DESCONTO1,\n"
                           "  :CONTA_DESCONTO2, USER, SYSDATE)"));
        data::Query l(&banco, "Q_LinkRecebimentoCheque");
        l.SQL().SetText(
            QStringLiteral("INSERT INTO VELDA_FIN.LINK_RECEBIMENTO_CHEQUE (ID_LINK_RECEBIMENTO_CHEQUE, "
                           "ID_RECEBIMENTO_TITULO_CHEQUE,\n"
                           "  SEQUENCIAL_CHEQUE_PRE)\n"
                           "VALUES (VELDA_FIN.SQ_LINK_RECEBIMENTO_CHEQUE.NEXTVAL, :ID, :CHEQUE)"));
        for (w.First(); !w.Eof(); w.Next()) {
            // The key is fetched beforehand because the link rows need the same number as the
            // settlement row.
            const double id = ProximoSequencial(QStringLiteral("VELDA_FIN.SQ_RECEBIMENTO_TITULO_CHEQUE"));
            r.ParamByName(QStringLiteral("ID"))->SetAsFloat(id);
            // Field, column and parameter share one name; a further column has to be added to the
            // SQL and to this list.
            for (const char* campo :
                 {"SEQUENCIAL_TITULO_RECEBER", "CODIGO_TIPO_BAIXA", "VALOR_BRUTO", "VALOR_LIQUIDO",
                  "ACRESCIMO1", "ACRESCIMO2", "DESCONTO1", "DESCONTO2", "DATA", "CONTA_ACRESCIMO1",
                  "CONTA_ACRESCIMO2", "CONTA_DESCONTO1", "CONTA_DESCONTO2"}) {
                data::Field* f = w.FieldByName(QLatin1String(campo));
                auto* p = r.ParamByName(QLatin1String(campo));
                // The type is set before the value, so that a null account or discount still goes
                // with a definite type. A field of unknown type is bound as a float.
                p->SetDataType(f->DataType() == data::ftUnknown ? data::ftFloat : f->DataType());
                p->SetValue(f->Value());
            }
            r.ExecSQL();
            // Links the line to each cheque: 2 lines and 1 cheque give 2 settlement rows and 2
            // links, 1 line and 3 cheques give 1 row and 3 links.
            for (double cheque : chaves) {
                l.ParamByName(QStringLiteral("ID"))->SetAsFloat(id);
                l.ParamByName(QStringLiteral("CHEQUE"))->SetAsFloat(cheque);
                l.ExecSQL();
            }
        }
    } catch (...) {
        // Takes back the rows of the lines already inserted as well, so no partial settlement
        // remains.
        if (banco.InTransaction() || banco.Connection().inTransaction()) banco.Rollback();
        throw;
    }
    banco.Commit();
    gravado = true;
    tela->Reativa_Sql();
    SetModalResult(ui::mrOk);
    Close();
}

// Undoes the work in two parts: the rollback discards what is still uncommitted, then the
// committed cheques are removed by a deletion of their own. The rollback has to come first, or it
// would discard that deletion too.
void TF_Recebimento_Titulo_Cheque::B_CancelaClick(ui::Component&) {
    Close();
    data::Database& banco = Data_Base();
    data::Query& w = tela->Q_Recebimento_Titulo;
    data::Query& c = tela->Q_Cheque_Pre;
    if (banco.InTransaction() || banco.Connection().inTransaction()) banco.Rollback();
    // The lines leave the screen's list only: the work table keeps them.
    if (w.Active()) {
        // Pending edits are dropped first. After the deletions CommitUpdates clears the cache
        // without an ApplyUpdates, so they are not sent to the database.
        w.CancelUpdates();
        while (!w.IsEmpty()) w.Delete();
        w.CommitUpdates();
    }
    // The cheques saved here were committed, in a goods return as well: they are deleted again.
    if (!c.Active() || c.IsEmpty()) return;
    try {
        while (!c.IsEmpty()) c.Delete();
        c.ApplyUpdates();
    } catch (...) {
        // On failure the cached deletions are taken back and the error is passed on, so the list
        // again holds the cheques that are still stored.
        c.CancelUpdates();
        throw;
    }
    Data_Base().CommitAtOnce({&c});
}
