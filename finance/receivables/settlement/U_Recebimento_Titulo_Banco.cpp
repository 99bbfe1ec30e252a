/*
 * Runs the dialog that settles the selected titles through one bank account. FormShow loads the
 * defaults of the settlement type, the Verifica methods check typed values against the database,
 * and the Pesquisa methods fill the same fields from the shared search form. The lines stay in the
 * owner's Q_Recebimento_Titulo, so the grid, the total, the edit and delete buttons and B_OKClick
 * work on one dataset. B_OKClick writes the movement, stamps its key on the work rows and copies
 * them to the receipts in one transaction. A close with gravado still false runs Desfaz, so the
 * flag has to be set before Close.
 */
#include "finance/receivables/settlement/U_Recebimento_Titulo_Banco.h"

#include <QScopeGuard>

#include "core/U_DataModule_Library.h"
#include "core/U_PesquisaGlobal.h"
#include "core/U_VELDA.h"
#include "finance/receivables/U_Recebimento_Titulo.h"
#include "finance/receivables/settlement/U_Recebimento_Titulo_Banco_Detalhe.h"
#include "platform/data/Database.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/hostdb/Connection.h"
#include "platform/hostdb/Decimal.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Editors.h"
#include "platform/ui/GridDBGrid.h"
#include "platform/ui/StdCtrls.h"

namespace {
// Locks by read-only and colour, not by disabling, so a locked field still shows its text in the
// normal way. The search button beside a field is not touched here; callers must switch it
// separately or F3 would still change a locked field.
void Habilita(ui::Edit* e, bool habilita) {
    e->SetReadOnly(!habilita);
    e->SetColor(habilita ? ui::clWindow : ui::clBtnFace);
}

// The zeros in the mask are forced digits: 0 shows a units digit and two decimals, and 1234.5 gets
// a thousands separator and a second decimal.
QString Formata(double v) {
    return rtl::FormatFloat(QStringLiteral("#,###,###,##0.00"), v);
}
}  // namespace

// The owner is kept as the raw pointer tela and used by nearly every method, so it has to outlive
// the dialog.
TF_Recebimento_Titulo_Banco::TF_Recebimento_Titulo_Banco(TF_Recebimento_Titulo* owner)
    : TFilter(owner, QStringLiteral("F_Recebimento_Titulo_Banco")), tela(owner) {
    SetCaption(QStringLiteral("Recebimento Título"));
    SetBorderIcons(0);  // no close button: "&OK" or "&Cancela"
    SetClientWidth(600);
    SetClientHeight(400);
    // The control constructors take owner, name and parent in that order. These helpers pass the
    // dialog for both owner and parent, while the grid and its buttons further down take GroupBox1
    // as parent and so have coordinates relative to it.
    auto rotulo = [this](const QString& nome, const QString& texto, int x, int y, int w) {
        auto* l = new ui::Label(this, nome, this);
        l->SetCaption(texto);
        l->SetBounds(x, y, w, 15);
        return l;
    };
    auto edit = [this](const QString& nome, int x, int y, int w) {
        auto* e = new ui::Edit(this, nome, this);
        e->SetBounds(x, y, w, 21);
        return e;
    };
    auto botao = [this](const QString& nome, int x, int y) {
        auto* b = new ui::SpeedButton(this, nome, this);
        b->SetBounds(x, y, 23, 21);
        return b;
    };
    // Running top of the current row; each block adds its own height, so a new row pushes down
    // what follows it.
    int y = 48;
    rotulo(QStringLiteral("Label1"), QStringLiteral("Conta Corrente"), 8, y + 3, 90);
    Edit1 = edit(QStringLiteral("Edit1"), 100, y, 90);
    b_conta = botao(QStringLiteral("b_conta"), 192, y);
    Label_NomeConta = rotulo(QStringLiteral("Label_NomeConta"), QString(), 222, y + 3, 370);
    y += 24;
    rotulo(QStringLiteral("Label2"), QStringLiteral("Banco"), 8, y, 40);
    Label_Banco = rotulo(QStringLiteral("Label_Banco"), QString(), 50, y, 40);
    Label_NomeBanco = rotulo(QStringLiteral("Label_NomeBanco"), QString(), 94, y, 200);
    rotulo(QStringLiteral("Label3"), QStringLiteral("Agência"), 300, y, 50);
    Label_Agencia = rotulo(QStringLiteral("Label_Agencia"), QString(), 352, y, 50);
    Label_NomeAgencia = rotulo(QStringLiteral("Label_NomeAgencia"), QString(), 406, y, 186);
    y += 22;
    rotulo(QStringLiteral("Label4"), QStringLiteral("Histórico"), 8, y + 3, 90);
    Edit5 = edit(QStringLiteral("Edit5"), 100, y, 60);
    b_historico = botao(QStringLiteral("b_historico"), 162, y);
    Label_Historico = rotulo(QStringLiteral("Label_Historico"), QString(), 192, y + 3, 400);
    y += 26;
    rotulo(QStringLiteral("Label5"), QStringLiteral("Espécie"), 8, y + 3, 90);
    Edit6 = edit(QStringLiteral("Edit6"), 100, y, 60);
    b_especie = botao(QStringLiteral("b_especie"), 162, y);
    rotulo(QStringLiteral("Label6"), QStringLiteral("Documento"), 196, y + 3, 70);
    Edit7 = edit(QStringLiteral("Edit7"), 268, y, 150);
    rotulo(QStringLiteral("Label7"), QStringLiteral("Data"), 430, y + 3, 30);
    DateEdit1 = new ui::DateEdit(this, QStringLiteral("DateEdit1"), this);
    DateEdit1->SetBounds(464, y, 100, 21);
    y += 30;
    GroupBox1 = new ui::GroupBox(this, QStringLiteral("GroupBox1"), this);
    GroupBox1->SetCaption(QStringLiteral("Títulos Selecionados"));
    GroupBox1->SetBounds(8, y, 584, 200);
    DBGrid1 = new ui::DBGrid(this, QStringLiteral("DBGrid1"), GroupBox1);
    DBGrid1->SetBounds(8, 18, 480, 174);
    // Lines are changed through F_Detalhe, which recomputes gross against net and demands the
    // ledger accounts; typing straight into the grid would bypass both.
    DBGrid1->SetReadOnly(true);
    // Field names are plain ASCII and go through QLatin1String, whereas the titles carry accents
    // and need fromUtf8 below.
    const std::pair<const char*, const char*> colunas[] = {{"CODIGO_ESPECIE", "Espécie"}, {"NUMERO_TITULO", "Título"},
                                                           {"VALOR_BRUTO", "Bruto"},       {"ACRESCIMOS", "Acréscimos"},
                                                           {"DESCONTOS", "Descontos"},     {"VALOR_LIQUIDO", "Líquido"}};
    for (const auto& [campo, titulo] : colunas) {
        auto* c = DBGrid1->Columns.Add();
        c->FieldName = QLatin1String(campo);
        c->Title.Caption = QString::fromUtf8(titulo);
        c->Width = 76;
    }
    // The grid reads the owner's dataset itself, not a copy, so its current row is also the row
    // that "Modifica" and "Exclui" act on.
    DS_Linhas.SetDataSet(&tela->Q_Recebimento_Titulo);
    DBGrid1->SetDataSource(&DS_Linhas);
    b_modifica = new ui::SpeedButton(this, QStringLiteral("b_modifica"), GroupBox1);
    b_modifica->SetCaption(QStringLiteral("Modifica"));
    b_modifica->SetBounds(496, 18, 80, 25);
    b_exclui = new ui::SpeedButton(this, QStringLiteral("b_exclui"), GroupBox1);
    b_exclui->SetCaption(QStringLiteral("Exclui"));
    b_exclui->SetBounds(496, 48, 80, 25);
    y += 206;
    rotulo(QStringLiteral("Label8"), QStringLiteral("Total"), 340, y, 34);
    Label9 = rotulo(QStringLiteral("Label9"), QString(), 376, y, 110);
    Label9->SetAlignment(ui::taRightJustify);
    Label14 = rotulo(QStringLiteral("Label14"), QString(), 492, y, 100);

    Edit1->OnExit = [this](ui::Component&) { VerificaConta(); };
    // While FormShow runs, abrindo is true and an empty history is accepted quietly; afterwards
    // leaving the field empty brings the error box.
    Edit5->OnExit = [this](ui::Component&) { VerificaHistorico(!abrindo); };
    Edit7->OnExit = [this](ui::Component&) { VerificaDocumento(); };
    b_conta->OnClick = [this](ui::Component&) { PesquisaConta(); };
    b_historico->OnClick = [this](ui::Component&) { PesquisaHistorico(); };
    b_especie->OnClick = [this](ui::Component&) { PesquisaEspecie(); };
    // Pairs each field with its search button, so F3 does exactly what a click does.
    const std::pair<ui::Edit*, ui::SpeedButton*> f3[] = {{Edit1, b_conta}, {Edit5, b_historico}, {Edit6, b_especie}};
    for (const auto& [campo, botaoF3] : f3)
        campo->OnKeyDown = [b = botaoF3](ui::Control&, int& key, ui::TShiftState shift) {
            // The Enabled test makes F3 obey the permissions set in FormShow and
            // VerificaHistorico. The key is zeroed before the click so that it is not handled a
            // second time after the search form closes.
            if (key == ui::VK_F3 && shift == 0 && b->Enabled()) {
                key = 0;
                b->Click();
            }
        };
    b_modifica->OnClick = [this](ui::Component&) { b_modificaClick(); };
    b_exclui->OnClick = [this](ui::Component&) { b_excluiClick(); };
    DBGrid1->OnDblClick = [this](ui::Component&) { b_modificaClick(); };
    // Enter edits and Ctrl+Delete removes; Delete without Ctrl falls through, which guards against
    // removing a line by a single key.
    DBGrid1->OnKeyDown = [this](ui::Control&, int& key, ui::TShiftState shift) {
        if (key == ui::VK_RETURN && shift == 0) {
            key = 0;
            b_modificaClick();
        } else if (key == ui::VK_DELETE && shift == ui::ssCtrl) {
            key = 0;
            b_excluiClick();
        }
    };
    // Built once and reused for every line, so b_modificaClick has to hand over the context again
    // before each opening.
    F_Detalhe = new TF_Recebimento_Titulo_Banco_Detalhe(this);
    OnShow = [this](ui::Component&) { FormShow(); };
    // Covers "&Cancela" and any other way of closing. After a successful "&OK" gravado is already
    // true and nothing is undone.
    OnClose = [this](ui::Component&, ui::TCloseAction&) {
        if (!gravado) Desfaz();
    };
}

TF_Recebimento_Titulo_Banco::~TF_Recebimento_Titulo_Banco() = default;

// Prepares the dialog for one settlement from the type typed in the owner's Edit3. The history is
// checked before the account, and both checks run without messages, because a missing default is
// not yet a mistake of the user.
void TF_Recebimento_Titulo_Banco::FormShow() {
    abrindo = true;
    // The guard clears abrindo even when one of the queries below throws; otherwise the history
    // check would stay silent for the rest of the dialog's life.
    const auto fim = qScopeGuard([this] { abrindo = false; });
    gravado = false;
    // With this option the movement key is drawn now, since it doubles as the proposed document
    // number. B_OKClick reuses it as the key, so the sequence advances even if the dialog is
    // cancelled.
    if (LeConfiguracao(QStringLiteral("gera_doc_sequencial_bancario")).toInt() == 1) {
        seq_movimento_bancario = ProximoSequencial(QStringLiteral("VELDA_FIN.SQ_MOVIMENTO_BANCARIO"));
        // Format 'f' with no decimals keeps every digit: 1234567 gives "1234567", where the
        // default format would give "1.23457e+06".
        Edit7->SetText(QString::number(seq_movimento_bancario, 'f', 0));
    }
    // The LEFT JOIN keeps the row of a type that has no default account, so its permissions and
    // history still arrive. NVL turns an unset permission into 0, which locks the field.
    data::Query q(&Data_Base(), "Q_TipoBaixa");
    q.SQL().SetText(QStringLiteral(
        "SELECT C.NUMERO_CONTA, NVL(T.PERMITE_ALTERAR_CONTA, 0) PERMITE_ALTERAR_CONTA, T.CODIGO_HISTORICO_BANCARIO,\n"
        "       NVL(T.PERMITE_ALTERAR_HISTORICO, 0) PERMITE_ALTERAR_HISTORICO\n"
        "  FROM VELDA_FIN.TIPO_BAIXA T\n"
        "  LEFT JOIN VELDA_FIN.CONTA_CORRENTE C ON C.SEQUENCIAL_CONTA_CORRENTE = T.SEQUENCIAL_CONTA_CORRENTE\n"
        " WHERE T.CODIGO_TIPO_BAIXA = :TIPO"));
    q.ParamByName(QStringLiteral("TIPO"))->SetAsInteger(tela->Edit3->Text().trimmed().toInt());
    q.Open();
    const bool alteraConta = q.FieldByName(QStringLiteral("PERMITE_ALTERAR_CONTA"))->AsInteger() != 0;
    const bool alteraHistorico = q.FieldByName(QStringLiteral("PERMITE_ALTERAR_HISTORICO"))->AsInteger() != 0;
    Edit1->SetText(q.FieldByName(QStringLiteral("NUMERO_CONTA"))->AsString());
    Habilita(Edit1, alteraConta);
    b_conta->SetEnabled(alteraConta);
    const QVariant historico = q.FieldByName(QStringLiteral("CODIGO_HISTORICO_BANCARIO"))->Value();
    Edit5->SetText(historico.isNull() || !historico.isValid() ? QString() : QString::number(historico.toDouble(), 'f', 0));
    // Also fills the species in Edit6 and decides whether it may be changed, so it has to follow
    // the text set in Edit5.
    VerificaHistorico(false);
    Habilita(Edit5, alteraHistorico);
    b_historico->SetEnabled(alteraHistorico);
    // Resolves the proposed account into seq_conta and the bank labels; an account the type may
    // not use clears them without a message.
    if (!Edit1->Text().trimmed().isEmpty()) VerificaConta(false);
    AtualizaTotal();
}

// Returns the text from FROM through WHERE. Callers put their own SELECT list in front and further
// AND conditions behind, so the typed account and the search list obey the same rules. The caller
// must bind :TIPO, and :EMPRESA when it is present.
QString TF_Recebimento_Titulo_Banco::SqlContas() const {
    QString sql = QStringLiteral(
        "  FROM VELDA_FIN.CONTA_CORRENTE C\n"
        "  JOIN VELDA_FIN.AGENCIA A ON A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA\n"
        "  JOIN VELDA_FIN.BANCO B ON B.CODIGO_BANCO = A.CODIGO_BANCO\n"
        " WHERE C.ATIVA = 'S'\n"
        "   AND VELDA_FIN.PKG_TIPO_BAIXA.PERMISSAO_CONTA_CORRENTE(:TIPO, C.SEQUENCIAL_CONTA_CORRENTE) = 1\n");
    // With local companies in use, an account qualifies if it belongs to the settling company
    // itself or to a company that has it as a branch in FILIAL.
    if (LeConfiguracao(QStringLiteral("utiliza_empresa_local")).toInt() == 1)
        sql += QStringLiteral(
            "   AND (C.CODIGO_EMPRESA = :EMPRESA OR C.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA FROM VELDA_FIS.FILIAL F\n"
            "                                                         WHERE F.CODIGO_EMPRESA_FILIAL = :EMPRESA))\n");
    return sql;
}

// Looks the typed number up under the conditions of SqlContas and leaves the result in seq_conta,
// the key that VerificaDocumento and B_OKClick use. With mensagem false it neither shows a box nor
// moves the focus, but it clears the old account all the same.
bool TF_Recebimento_Titulo_Banco::VerificaConta(bool mensagem) {
    const QString sql = SqlContas();
    data::Query q(&Data_Base(), "Q_Conta");
    q.SQL().SetText(QStringLiteral("SELECT C.SEQUENCIAL_CONTA_CORRENTE, C.NOME, B.CODIGO_BANCO, A.NUMERO_AGENCIA,\n"
                                   "       B.NOME NOME_BANCO, A.NOME NOME_AGENCIA\n") +
                    sql + QStringLiteral("   AND C.NUMERO_CONTA = :CONTA"));
    q.ParamByName(QStringLiteral("TIPO"))->SetAsInteger(tela->Edit3->Text().trimmed().toInt());
    // The parameter exists only when the company condition was added, so its presence is read from
    // the text itself and not from a second look at the configuration.
    if (sql.contains(QLatin1String(":EMPRESA"))) q.ParamByName(QStringLiteral("EMPRESA"))->SetAsInteger(tela->EmpresaBaixa());
    q.ParamByName(QStringLiteral("CONTA"))->SetAsString(Edit1->Text().trimmed());
    q.Open();
    if (q.IsEmpty()) {
        // The key and the labels of the former account go together; a leftover key would let later
        // steps work with an account that is no longer on screen.
        seq_conta = 0;
        for (ui::Label* l : {Label_NomeConta, Label_Banco, Label_Agencia, Label_NomeBanco, Label_NomeAgencia})
            l->SetCaption(QString());
        if (!mensagem) return false;
        ui::MessageDlg(QStringLiteral("Número de Conta Corrente Inválido !"), ui::mtError, {ui::mbOK});
        if (Edit1->CanFocus()) Edit1->SetFocus();
        return false;
    }
    seq_conta = q.FieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"))->AsFloat();
    Label_NomeConta->SetCaption(q.FieldByName(QStringLiteral("NOME"))->AsString());
    Label_Banco->SetCaption(q.FieldByName(QStringLiteral("CODIGO_BANCO"))->AsString());
    Label_Agencia->SetCaption(q.FieldByName(QStringLiteral("NUMERO_AGENCIA"))->AsString());
    Label_NomeBanco->SetCaption(q.FieldByName(QStringLiteral("NOME_BANCO"))->AsString());
    Label_NomeAgencia->SetCaption(q.FieldByName(QStringLiteral("NOME_AGENCIA"))->AsString());
    return true;
}

// Borrows the query of the shared search form, which is closed first because its SQL is replaced.
// :WordSearch is left unbound here, as it belongs to the search typed in that form.
void TF_Recebimento_Titulo_Banco::PesquisaConta() {
    const QString sql = SqlContas();
    data::Query& q = *F_PesquisaGlobal->Query;
    q.Close();
    q.SQL().SetText(QStringLiteral("SELECT C.NUMERO_CONTA \"Conta\", C.NOME \"Nome\", A.NOME \"Agência\"\n") + sql +
                    QStringLiteral("   AND UPPER(C.NOME) LIKE :WordSearch\n ORDER BY C.NOME"));
    q.ParamByName(QStringLiteral("TIPO"))->SetAsInteger(tela->Edit3->Text().trimmed().toInt());
    if (sql.contains(QLatin1String(":EMPRESA"))) q.ParamByName(QStringLiteral("EMPRESA"))->SetAsInteger(tela->EmpresaBaixa());
    // Counts from 1 over the SELECT list, so 1 is the account number; reordering the columns means
    // changing this too.
    F_PesquisaGlobal->ResultField = 1;
    F_PesquisaGlobal->WordSearch = true;
    QVariant conta;
    F_PesquisaGlobal->Open(conta);
    // No choice leaves the field and seq_conta as they were.
    if (!conta.isValid() || conta.isNull()) return;
    Edit1->SetText(conta.toString());
    // Text set by code does not pass through the exit handler, so the key and the bank labels are
    // refreshed explicitly.
    VerificaConta();
}

// An empty code is refused or just blanked, depending on mensagem. Any other code also rewrites
// the species in Edit6 with the history's own, so a species picked by hand lasts until the history
// is checked again.
void TF_Recebimento_Titulo_Banco::VerificaHistorico(bool mensagem) {
    const QString codigo = Edit5->Text().trimmed();
    if (codigo.isEmpty()) {
        if (!mensagem) {
            Label_Historico->SetCaption(QString());
            return;
        }
        ui::MessageDlg(QStringLiteral("Histórico Inexistente !"), ui::mtError, {ui::mbOK});
        Label_Historico->SetCaption(QStringLiteral("-"));
        if (Edit5->CanFocus()) Edit5->SetFocus();
        return;
    }
    data::Query q(&Data_Base(), "Q_Historico");
    q.SQL().SetText(QStringLiteral(
        "SELECT DESCRICAO, CODIGO_ESPECIE_MOVIMENTO, NVL(PERMITE_ALTERAR_ESPECIE, 0) PERMITE_ALTERAR_ESPECIE\n"
        "  FROM VELDA_FIN.HISTORICO_BANCARIO WHERE CODIGO_HISTORICO_BANCARIO = :CODIGO"));
    q.ParamByName(QStringLiteral("CODIGO"))->SetAsString(codigo);
    q.Open();
    Label_Historico->SetCaption(q.FieldByName(QStringLiteral("DESCRICAO"))->AsString());
    Edit6->SetText(q.FieldByName(QStringLiteral("CODIGO_ESPECIE_MOVIMENTO"))->AsString());
    // IsEmpty comes first so that a code without a row leaves the species locked instead of
    // depending on a field that has no record.
    const bool altera = !q.IsEmpty() && q.FieldByName(QStringLiteral("PERMITE_ALTERAR_ESPECIE"))->AsInteger() != 0;
    Habilita(Edit6, altera);
    b_especie->SetEnabled(altera);
}

void TF_Recebimento_Titulo_Banco::PesquisaHistorico() {
    data::Query& q = *F_PesquisaGlobal->Query;
    q.Close();
    q.SQL().SetText(QStringLiteral(
        "SELECT DESCRICAO \"Descrição\", CODIGO_HISTORICO_BANCARIO \"Código\" FROM VELDA_FIN.HISTORICO_BANCARIO\n"
        " WHERE UPPER(DESCRICAO) LIKE :WordSearch ORDER BY DESCRICAO"));
    // The description comes first in the list for reading, so the code to return is column 2.
    F_PesquisaGlobal->ResultField = 2;
    F_PesquisaGlobal->WordSearch = true;
    QVariant codigo;
    F_PesquisaGlobal->Open(codigo);
    if (!codigo.isValid() || codigo.isNull()) return;
    Edit5->SetText(QString::number(codigo.toDouble(), 'f', 0));
    VerificaHistorico(true);
}

void TF_Recebimento_Titulo_Banco::PesquisaEspecie() {
    data::Query& q = *F_PesquisaGlobal->Query;
    q.Close();
    q.SQL().SetText(QStringLiteral(
        "SELECT CODIGO_ESPECIE_MOVIMENTO \"Espécie\", TIPO \"Tipo\" FROM VELDA_FIN.ESPECIE_MOVIMENTO WHERE TIPO = 'C'\n"
        " ORDER BY CODIGO_ESPECIE_MOVIMENTO"));
    // This list is short and fixed, with no :WordSearch in its SQL, hence WordSearch is switched
    // off below. Both settings are shared with the other searches and must be set on each use.
    F_PesquisaGlobal->ResultField = 1;
    F_PesquisaGlobal->WordSearch = false;
    QVariant especie;
    F_PesquisaGlobal->Open(especie);
    if (!especie.isValid() || especie.isNull()) return;
    Edit6->SetText(especie.toString());
}

// Applies only when documents are numbered from the sequence; otherwise repeated numbers are
// accepted. A document counts as taken for the same account and species together: number 500 used
// under one species is still free under another.
bool TF_Recebimento_Titulo_Banco::VerificaDocumento() {
    if (LeConfiguracao(QStringLiteral("gera_doc_sequencial_bancario")).toInt() != 1) return true;
    data::Query q(&Data_Base(), "Q_Documento");
    q.SQL().SetText(QStringLiteral(
        "SELECT COUNT(*) FROM VELDA_FIN.MOVIMENTO_BANCARIO WHERE SEQUENCIAL_CONTA_CORRENTE = :CONTA\n"
        "   AND DOCUMENTO = :DOCUMENTO AND CODIGO_ESPECIE_MOVIMENTO = :ESPECIE"));
    q.ParamByName(QStringLiteral("CONTA"))->SetAsFloat(seq_conta);
    q.ParamByName(QStringLiteral("DOCUMENTO"))->SetAsString(Edit7->Text().trimmed());
    q.ParamByName(QStringLiteral("ESPECIE"))->SetAsString(Edit6->Text().trimmed());
    q.Open();
    // COUNT(*) yields one row even without matches, so the field can be read with no IsEmpty test.
    if (q.Fields(0)->AsInteger() == 0) return true;
    ui::MessageDlg(QStringLiteral("ATENÇÃO: Já existe este nº de documento para esta espécie e conta bancária !"),
                   ui::mtError, {ui::mbOK});
    if (Edit7->CanFocus()) Edit7->SetFocus();
    return false;
}

// Walks every line to refresh the total on screen; a closed dataset shows zero. The amount that is
// recorded is summed again in B_OKClick and not taken from this label.
void TF_Recebimento_Titulo_Banco::AtualizaTotal() {
    data::Query& w = tela->Q_Recebimento_Titulo;
    double total = 0;
    if (w.Active()) {
        // The walk moves the same cursor the grid shows. The bookmark brings the user's row back,
        // and the controls stay disabled until then so that the grid does not scroll along.
        const data::TBookmark atual = w.GetBookmark();
        w.DisableControls();
        for (w.First(); !w.Eof(); w.Next()) total += w.FieldByName(QStringLiteral("VALOR_LIQUIDO"))->AsFloat();
        w.GotoBookmark(atual);
        w.EnableControls();
    }
    Label9->SetCaption(Formata(total));
}

void TF_Recebimento_Titulo_Banco::b_modificaClick() {
    data::Query& w = tela->Q_Recebimento_Titulo;
    if (!w.Active() || w.IsEmpty()) return;
    // The detail form reads these while it shows and saves: empresa_local selects permissions and
    // account names, devolucao the way of saving. They must be set before AlteraRegistro opens it.
    F_Detalhe->devolucao = tela->devolucao;
    F_Detalhe->empresa_local = tela->EmpresaBaixa();
    F_Detalhe->AlteraRegistro(&w);
    AtualizaTotal();
}

void TF_Recebimento_Titulo_Banco::b_excluiClick() {
    data::Query& w = tela->Q_Recebimento_Titulo;
    if (!w.Active() || w.IsEmpty()) return;
    if (ui::MessageDlg(QStringLiteral("Deseja excluir registro?"), ui::mtConfirmation, ui::mbYesNo) != ui::mrYes) return;
    w.Delete();
    // If the database refuses the delete, the pending change is dropped so the line returns to the
    // grid, and the error travels on; the total is then left as it was, which still matches.
    try {
        w.ApplyUpdates();
    } catch (...) {
        w.CancelUpdates();
        throw;
    }
    // The line goes at once, in a goods return as well (its wizard holds no transaction around the
    // settlement).
    if (!Data_Base().CommitAtOnce({&w})) w.CommitUpdates();
    AtualizaTotal();
}

// Checks the input, records everything in one transaction and closes. An early return leaves the
// dialog open for correction, while an exception after the transaction began is rethrown once the
// work has been rolled back.
void TF_Recebimento_Titulo_Banco::B_OKClick(ui::Component&) {
    // Takes the focus off the current field, so its exit handler has its turn before the values
    // are read.
    SetActiveControl(nullptr);
    // Run again even if the field was checked on exit, because it renews seq_conta. It has to
    // precede VerificaDocumento, which searches by that key.
    if (!VerificaConta()) return;
    if (!VerificaDocumento()) return;
    if (Edit1->Text().trimmed().isEmpty() || Edit6->Text().trimmed().isEmpty() || !DateEdit1->Date().isValid() ||
        Edit5->Text().trimmed().isEmpty()) {
        ui::MessageDlg(QStringLiteral("Falta Dados !"), ui::mtError, {ui::mbOK});
        return;
    }
    data::Query& w = tela->Q_Recebimento_Titulo;
    // Summed with decimal addition, since this is the amount stored: in plain doubles 0.1 + 0.2
    // gives 0.30000000000000004.
    double total = 0;
    if (w.Active())
        for (w.First(); !w.Eof(); w.Next()) total = hostdb::decimal::add(total, w.FieldByName(QStringLiteral("VALOR_LIQUIDO"))->AsFloat());
    data::Database& banco = Data_Base();
    const bool gera = LeConfiguracao(QStringLiteral("gera_doc_sequencial_bancario")).toInt() == 1;
    // The movement and its settlement rows are one transaction of the dialog's own, in a goods return
    // as well: its wizard opens none around the settlement.
    if (!banco.InTransaction()) banco.StartTransaction();
    // Asks both the database object and the underlying connection, so a transaction known to just
    // one of them is rolled back too.
    const auto desfaz = [&] {
        if (banco.InTransaction() || banco.Connection().inTransaction()) banco.Rollback();
    };
    // The open values of the titles are read again under the write lock the transaction takes first: a
    // title another clerk settled since "Baixar" is refused before anything is written, and the box is
    // shown after the rollback.
    if (!tela->ConfereTitulosDasLinhas(w)) return;
    data::Query& m = tela->Q_Movimento;
    // A key reserved in FormShow is used even if the user typed another document: with 5012
    // reserved and "77" typed, the movement is 5012 with document 77. Without the option the key
    // is drawn here.
    const double chave = gera ? seq_movimento_bancario : ProximoSequencial(QStringLiteral("VELDA_FIN.SQ_MOVIMENTO_BANCARIO"));
    // The movement goes first because the receipts refer to its key. ApplyUpdates sends it to the
    // database but does not commit it. On failure CancelUpdates discards the appended row, so
    // another "&OK" does not find it still pending.
    try {
        m.Append();
        m.FieldByName(QStringLiteral("SEQUENCIAL_MOVIMENTO"))->SetAsFloat(chave);
        m.FieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"))->SetAsFloat(seq_conta);
        m.FieldByName(QStringLiteral("DATA"))->SetValue(QDateTime(DateEdit1->Date(), QTime(0, 0)));
        m.FieldByName(QStringLiteral("CODIGO_HISTORICO"))->SetAsInteger(Edit5->Text().trimmed().toInt());
        m.FieldByName(QStringLiteral("CODIGO_ESPECIE_MOVIMENTO"))->SetAsString(Edit6->Text().trimmed());
        m.FieldByName(QStringLiteral("DOCUMENTO"))->SetAsString(Edit7->Text().trimmed());
        m.FieldByName(QStringLiteral("ORIGEM"))->SetAsString(QStringLiteral("R"));
        m.FieldByName(QStringLiteral("VALOR"))->SetAsFloat(total);
        m.Post();
        m.ApplyUpdates();
    } catch (...) {
        m.CancelUpdates();
        desfaz();
        throw;
    }
    // From here a failure must also take back the movement already sent, hence the same pair of
    // CancelUpdates and rollback. That works because CommitUpdates on the movement waits until
    // after the commit.
    try {
        data::Query u(&banco, "Q_AtualizaTrabalho");
        u.SQL().SetText(QStringLiteral(
            "UPDATE WORK_RECEBIMENTO SET SEQUENCIAL_MOVIMENTO_BANCARIO = :MOVIMENTO, DATA = TRUNC(:DATA)"));
        // The stamped key is what the next SELECT filters on, so this update has to run before it.
        // TRUNC and the midnight time give the receipts the same date as the movement.
        u.ParamByName(QStringLiteral("MOVIMENTO"))->SetAsFloat(chave);
        u.ParamByName(QStringLiteral("DATA"))->SetValue(QDateTime(DateEdit1->Date(), QTime(0, 0)));
        u.ExecSQL();
        data::Query Q_Work_Recebimento(&banco, "Q_Work_Recebimento");
        Q_Work_Recebimento.SQL().SetText(QStringLiteral("SELECT * FROM WORK_RECEBIMENTO WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :MOVIMENTO"));
        Q_Work_Recebimento.ParamByName(QStringLiteral("MOVIMENTO"))->SetAsFloat(chave);
        Q_Work_Recebimento.Open();
        // One statement serves all rows. The receipt id, the user and the creation date come from
        // the server; the other columns are parameters.
        data::Query i(&banco, "Q_RecebimentoTitulo");
        i.SQL().SetText(QStringLiteral(
            "INSERT INTO VELDA_FIN.RECEBIMENTO_TITULO (ID_RECEBIMENTO_TITULO, SEQUENCIAL_MOVIMENTO_BANCARIO,\n"
            "  SEQUENCIAL_TITULO_RECEBER, CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO, ACRESCIMO1, ACRESCIMO2, DESCONTO1,\n"
            "  DESCONTO2, DATA, CONTA_ACRESCIMO1, CONTA_ACRESCIMO2, CONTA_DESCONTO1, CONTA_DESCONTO2, USUARIO, DATA_CRIACAO)\n"
            "VALUES (VELDA_FIN.SQ_RECEBIMENTO_TITULO.NEXTVAL, :SEQUENCIAL_MOVIMENTO_BANCARIO, :SEQUENCIAL_TITULO_RECEBER,\n"
            "  :CODIGO_TIPO_BAIXA, :VALOR_BRUTO, :VALOR_LIQUIDO, :ACRESCIMO1, :ACRESCIMO2, :DESCONTO1, :DESCONTO2, :DATA,\n"
            "  :CONTA_ACRESCIMO1, :CONTA_ACRESCIMO2, :CONTA_DESCONTO1, :CONTA_DESCONTO2, USER, SYSDATE)"));
        for (Q_Work_Recebimento.First(); !Q_Work_Recebimento.Eof(); Q_Work_Recebimento.Next()) {
            // Each name is both a column of the work row and a parameter of the INSERT. A new
            // column has to be added to the statement and to this list.
            for (const char* c : {"SEQUENCIAL_MOVIMENTO_BANCARIO", "SEQUENCIAL_TITULO_RECEBER", "CODIGO_TIPO_BAIXA",
                                  "VALOR_BRUTO", "VALOR_LIQUIDO", "ACRESCIMO1", "ACRESCIMO2", "DESCONTO1", "DESCONTO2",
                                  "DATA", "CONTA_ACRESCIMO1", "CONTA_ACRESCIMO2", "CONTA_DESCONTO1", "CONTA_DESCONTO2"}) {
                data::Field* f = Q_Work_Recebimento.FieldByName(QLatin1String(c));
                auto* p = i.ParamByName(QLatin1String(c));
                // The type is set before the value so that a null, such as an account left blank,
                // still has a type to be bound with; an unknown type falls back to float.
                p->SetDataType(f->DataType() == data::ftUnknown ? data::ftFloat : f->DataType());
                p->SetValue(f->Value());
            }
            i.ExecSQL();
        }
    } catch (...) {
        m.CancelUpdates();
        desfaz();
        throw;
    }
    // The order matters: only after the database commit are the cached changes confirmed and
    // gravado set. If the commit throws, gravado is still false and closing the dialog rolls back.
    banco.Commit();
    m.CommitUpdates();
    gravado = true;
    // Called after the commit, so the owner works from the recorded settlement.
    tela->Reativa_Sql();
    SetModalResult(ui::mrOk);
    Close();
}

void TF_Recebimento_Titulo_Banco::B_CancelaClick(ui::Component&) {
    Close();
}

// Drops the unsaved changes of the lines and of the movement, then rolls back whatever is open.
// Lines removed with "Exclui" were committed on their own and do not come back.
void TF_Recebimento_Titulo_Banco::Desfaz() {
    data::Query& w = tela->Q_Recebimento_Titulo;
    if (w.Active()) w.CancelUpdates();
    tela->Q_Movimento.CancelUpdates();
    data::Database& banco = Data_Base();
    if (banco.InTransaction() || banco.Connection().inTransaction()) banco.Rollback();
}
