/*
 * Edits one settlement line in the dataset its opener hands over. The gross and net values are
 * tied by two additions and two discounts: the user types one of the pair and Atualiza_Valor
 * derives the other each time a value field is left. FormShow connects the dataset and applies the
 * company's permissions, so empresa_local, devolucao and somente_contas must be set before the
 * form opens. Grava refuses an addition or discount without its ledger account, then saves through
 * the base class or, in a goods return, by itself.
 */
#include "finance/receivables/settlement/U_Recebimento_Titulo_Banco_Detalhe.h"

#include "core/U_VELDA.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/hostdb/Decimal.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"
#include "platform/rtl/Exceptions.h"
#include "core/U_DataModule_Library.h"

namespace {
// These five tables run in parallel with the control arrays: slots 0 and 1 are the additions, 2
// and 3 the discounts. Slot 2, for example, joins CONTA_CD1, DESCONTO1 and the "Desconto 1"
// message, so an order changed in one table must change in all.
const char* const CamposConta[4] = {"CONTA_CA1", "CONTA_CA2", "CONTA_CD1", "CONTA_CD2"};
const char* const CamposValor[4] = {"ACRESCIMO1", "ACRESCIMO2", "DESCONTO1", "DESCONTO2"};
const char* const FaltaConta[4] = {"Falta Conta Acréscimo 1 !", "Falta Conta Acréscimo 2 !", "Falta Conta Desconto 1 !",
                                   "Falta Conta Desconto 2 !"};
const char* const PermiteConta[4] = {"REC_ACRESCIMO1_PERMITE_CONTA", "REC_ACRESCIMO2_PERMITE_CONTA",
                                     "REC_DESCONTO1_PERMITE_CONTA", "REC_DESCONTO2_PERMITE_CONTA"};
const char* const PermiteValor[4] = {"REC_ACRESCIMO1_PERMITE_VALOR", "REC_ACRESCIMO2_PERMITE_VALOR",
                                     "REC_DESCONTO1_PERMITE_VALOR", "REC_DESCONTO2_PERMITE_VALOR"};

// Disables the control outright, so it cannot take the focus; FirstTabField in FormShow has to
// respect that.
void Habilita(ui::Control* c, bool habilita) {
    c->SetEnabled(habilita);
    c->SetColor(habilita ? ui::clWindow : ui::clBtnFace);
}
}  // namespace

TF_Recebimento_Titulo_Banco_Detalhe::TF_Recebimento_Titulo_Banco_Detalhe(ui::Component* owner)
    : TF_DetailGrid2(owner, QStringLiteral("F_Recebimento_Titulo_Banco_Detalhe")) {
    SetCaption(QStringLiteral("Detalhes Recebimento Título"));
    SetClientWidth(560);
    SetClientHeight(330);
    auto* painel = new ui::Panel(this, QStringLiteral("Panel1"), this);
    painel->SetAlign(ui::alClient);
    painel->SetCaption(QString());
    int y = 8;
    auto rotulo = [&](const QString& nome, const QString& texto, int x, int yy, int w) {
        auto* l = new ui::Label(this, nome, painel);
        l->SetCaption(texto);
        l->SetBounds(x, yy, w, 15);
        return l;
    };
    rotulo(QStringLiteral("Label1"), QStringLiteral("Espécie"), 8, y, 60);
    LabelEspecie = rotulo(QStringLiteral("LabelEspecie"), QString(), 72, y, 60);
    rotulo(QStringLiteral("Label3"), QStringLiteral("Título"), 140, y, 40);
    LabelTitulo = rotulo(QStringLiteral("LabelTitulo"), QString(), 184, y, 110);
    rotulo(QStringLiteral("Label5"), QStringLiteral("Vencimento"), 300, y, 70);
    LabelVencimento = rotulo(QStringLiteral("LabelVencimento"), QString(), 374, y, 80);
    y += 22;
    rotulo(QStringLiteral("Label6"), QStringLiteral("Valor"), 8, y, 60);
    LabelValor = rotulo(QStringLiteral("LabelValor"), QString(), 72, y, 90);
    rotulo(QStringLiteral("Label7"), QStringLiteral("Valor em Aberto"), 170, y, 100);
    LabelAberto = rotulo(QStringLiteral("LabelAberto"), QString(), 274, y, 90);
    y += 24;
    auto edit = [&](const QString& nome, int x, int yy, int w) {
        auto* e = new ui::DBEdit(this, nome, painel);
        // The callers' column 72 is moved to 88 to clear the wider captions: "Valor Líquido"
        // starts at 8 and is 78 wide, so it ends at 86. Other positions are used as given.
        e->SetBounds(x == 72 ? 88 : x, yy, w, 21);
        return e;
    };
    rotulo(QStringLiteral("Label8"), QStringLiteral("Data"), 8, y + 3, 60);
    DBEdit11 = edit(QStringLiteral("DBEdit11"), 72, y, 90);
    Radio_Bruto = new ui::RadioButton(this, QStringLiteral("Radio_Bruto"), painel);
    Radio_Bruto->SetCaption(QStringLiteral("&Bruto"));
    Radio_Bruto->SetBounds(180, y, 70, 21);
    Radio_Liquido = new ui::RadioButton(this, QStringLiteral("Radio_Liquido"), painel);
    Radio_Liquido->SetCaption(QStringLiteral("&Líquido"));
    Radio_Liquido->SetBounds(256, y, 80, 21);
    y += 28;
    rotulo(QStringLiteral("Label9"), QStringLiteral("Valor Bruto"), 8, y + 3, 76);
    DBEdit1 = edit(QStringLiteral("DBEdit1"), 72, y, 90);
    y += 26;
    const QString titulos[4] = {QStringLiteral("Acréscimo"), QStringLiteral("Acréscimo"), QStringLiteral("Desconto"),
                                QStringLiteral("Desconto")};
    // Addresses of the members, because the edits do not exist until the loop creates them.
    ui::DBEdit** valores[4] = {&DBEdit6, &DBEdit7, &DBEdit8, &DBEdit9};
    ui::DBEdit** contas[4] = {&DBEdit2, &DBEdit3, &DBEdit4, &DBEdit5};
    // Slot i gets value edit 6 + i and account edit 2 + i, so slot 0 is DBEdit6 with DBEdit2 and
    // slot 3 is DBEdit9 with DBEdit5.
    for (int i = 0; i < 4; ++i) {
        rotulo(QStringLiteral("LabelValor%1").arg(i + 1), titulos[i], 8, y + 3, 60);
        *valores[i] = edit(QStringLiteral("DBEdit%1").arg(6 + i), 72, y, 90);
        rotulo(QStringLiteral("LabelConta%1").arg(i + 1), QStringLiteral("Conta"), 186, y + 3, 36);
        *contas[i] = edit(QStringLiteral("DBEdit%1").arg(2 + i), 226, y, 80);
        LabelConta[i] = rotulo(QStringLiteral("LabelDescricao%1").arg(i + 1), QString(), 312, y + 3, 240);
        y += 26;
    }
    rotulo(QStringLiteral("Label10"), QStringLiteral("Valor Líquido"), 8, y + 3, 78);
    DBEdit10 = edit(QStringLiteral("DBEdit10"), 72, y, 90);
    y += 26;
    rotulo(QStringLiteral("Label11"), QStringLiteral("Observações"), 8, y, 78);
    DBMemo1 = new ui::DBMemo(this, QStringLiteral("DBMemo1"), painel);
    DBMemo1->SetBounds(88, y, 462, 36);

    Radio_Bruto->OnClick = [this](ui::Component&) { Verifica_Opcao(); };
    Radio_Liquido->OnClick = [this](ui::Component&) { Verifica_Opcao(); };
    // All the fields that enter the gross and net formula recalculate on exit; the accounts only
    // refresh their description.
    for (ui::DBEdit* e : {DBEdit1, DBEdit6, DBEdit7, DBEdit8, DBEdit9, DBEdit10})
        e->OnExit = [this](ui::Component&) { Atualiza_Valor(); };
    // The index is captured by value, so each account field keeps its own slot after the loop
    // ends.
    for (int i = 0; i < 4; ++i) (*contas[i])->OnExit = [this, i](ui::Component&) { DescricaoConta(i); };
    B_Sair->OnClick = [this](ui::Component&) { B_SairClick(); };
    // The fields are bound to DS_Linha by name here, but the source gets its dataset only in
    // FormShow.
    const std::pair<ui::DBEdit*, const char*> ligacoes[] = {
        {DBEdit11, "DATA"},       {DBEdit1, "VALOR_BRUTO"}, {DBEdit6, "ACRESCIMO1"},     {DBEdit7, "ACRESCIMO2"},
        {DBEdit8, "DESCONTO1"},   {DBEdit9, "DESCONTO2"},   {DBEdit10, "VALOR_LIQUIDO"}, {DBEdit2, "CONTA_CA1"},
        {DBEdit3, "CONTA_CA2"},   {DBEdit4, "CONTA_CD1"},   {DBEdit5, "CONTA_CD2"}};
    for (const auto& [e, campo] : ligacoes) e->Bind(&DS_Linha, QLatin1String(campo));
    DBMemo1->Bind(&DS_Linha, QStringLiteral("OBSERVACAO"));
    // The date is the opener's to enable.
    Habilita(DBEdit11, false);
    // Set once, here. The form may be opened for several lines, and FormShow keeps whatever choice
    // was made last.
    Radio_Bruto->SetChecked(true);
}


namespace {
// A column the dataset does not have gives an empty caption instead of an error, so openers may
// pass datasets without all the title's columns.
QString Texto(data::Query& q, const char* campo) {
    data::Field* f = q.FindField(QLatin1String(campo));
    return f ? f->AsString() : QString();
}
}  // namespace

// Everything is set up before the base FormShow is called at the end, as FirstTabField has to be
// decided by then.
void TF_Recebimento_Titulo_Banco_Detalhe::FormShow(ui::Component& sender) {
    B_Novo->SetEnabled(false);
    if (MainTable) {
        DS_Linha.SetDataSet(MainTable);
        LabelEspecie->SetCaption(Texto(*MainTable, "CODIGO_ESPECIE"));
        LabelTitulo->SetCaption(Texto(*MainTable, "NUMERO_TITULO"));
        LabelVencimento->SetCaption(Texto(*MainTable, "DATA_VENCIMENTO"));
        LabelValor->SetCaption(Texto(*MainTable, "VALOR"));
        LabelAberto->SetCaption(Texto(*MainTable, "VALOR_ABERTO"));
    }
    Verifica_Opcao();
    // The company's permissions: with no parameters nothing may be changed.
    data::Query q(&Data_Base(), "Q_Permissoes");
    QStringList colunas;
    // Builds eight column names, an account and a value permission for each slot, from the
    // constant tables; nothing typed by a user enters the SQL text.
    for (int i = 0; i < 4; ++i) colunas << QLatin1String(PermiteConta[i]) << QLatin1String(PermiteValor[i]);
    q.SQL().SetText(QStringLiteral("SELECT %1 FROM VELDA_FIN.PARAMETROS WHERE CODIGO_EMPRESA = :EMPRESA")
                        .arg(colunas.join(QStringLiteral(", "))));
    q.ParamByName(QStringLiteral("EMPRESA"))->SetAsInteger(empresa_local);
    q.Open();
    ui::DBEdit* valores[4] = {DBEdit6, DBEdit7, DBEdit8, DBEdit9};
    ui::DBEdit* contas[4] = {DBEdit2, DBEdit3, DBEdit4, DBEdit5};
    for (int i = 0; i < 4; ++i) {
        // Only the value 1 opens a field.
        const bool conta = !q.IsEmpty() && q.FieldByName(QLatin1String(PermiteConta[i]))->AsInteger() == 1;
        const bool valor = !q.IsEmpty() && q.FieldByName(QLatin1String(PermiteValor[i]))->AsInteger() == 1;
        Habilita(contas[i], conta);
        Habilita(valores[i], valor);
        // Needs the dataset connected above, since it reads the account from the current line.
        DescricaoConta(i);
    }
    // Comes after the loop, whose Habilita would paint permitted values as editable again. The
    // account fields keep the permissions given there.
    if (somente_contas)
        for (ui::DBEdit* e : {DBEdit1, DBEdit6, DBEdit7, DBEdit8, DBEdit9, DBEdit10}) {
            e->SetReadOnly(true);
            e->SetColor(ui::clBtnFace);
        }
    // Picks a field that can take the focus: the date if the opener enabled it, otherwise
    // whichever of gross and net is open for typing.
    FirstTabField = DBEdit11->Enabled() ? static_cast<ui::Control*>(DBEdit11)
                                        : (Radio_Bruto->Checked() ? static_cast<ui::Control*>(DBEdit1) : DBEdit10);
    TF_DetailGrid2::FormShow(sender);
}

// Exactly one of gross and net is open; the other is the result of the calculation.
void TF_Recebimento_Titulo_Banco_Detalhe::Verifica_Opcao() {
    const bool bruto = Radio_Bruto->Checked();
    Habilita(DBEdit1, bruto);
    Habilita(DBEdit10, !bruto);
}

// Does nothing unless the line is being edited, so passing through a field without changing it
// does not write to the record.
void TF_Recebimento_Titulo_Banco_Detalhe::Atualiza_Valor() {
    if (!MainTable || !detalhe::EmEdicao(MainTable)) return;
    data::Query& q = *MainTable;
    auto v = [&q](const char* c) { return q.FieldByName(QLatin1String(c))->AsFloat(); };
    namespace dec = hostdb::decimal;
    // Additions minus discounts, negative when the discounts are larger. With additions of 10 and
    // a discount of 3 it is 7: a gross of 100 gives a net of 107, and in net mode 107 gives back
    // 100.
    const double extras =
        dec::sub(dec::sub(dec::add(v("ACRESCIMO1"), v("ACRESCIMO2")), v("DESCONTO1")), v("DESCONTO2"));
    if (Radio_Bruto->Checked())
        q.FieldByName(QStringLiteral("VALOR_LIQUIDO"))->SetAsFloat(dec::add(v("VALOR_BRUTO"), extras));
    else
        q.FieldByName(QStringLiteral("VALOR_BRUTO"))->SetAsFloat(dec::sub(v("VALOR_LIQUIDO"), extras));
}

// Shows the name of the account in slot i. This informs but does not validate: an account that is
// not found just leaves the label empty.
void TF_Recebimento_Titulo_Banco_Detalhe::DescricaoConta(int i) {
    QString descricao;
    if (MainTable && MainTable->Active()) {
        const QString conta = MainTable->FieldByName(QLatin1String(CamposConta[i]))->AsString().trimmed();
        if (!conta.isEmpty()) {
            // MIN reduces the result to a single row, whether the account is missing or exists in
            // several of the companies accepted here.
            data::Query q(&Data_Base(), "Q_DescricaoConta");
            q.SQL().SetText(QStringLiteral(
                "SELECT MIN(DESCRICAO) FROM VELDA_FIS.CONTA_CONTABIL WHERE CONTA = :CONTA AND (CODIGO_EMPRESA = :EMPRESA\n"
                "  OR CODIGO_EMPRESA IN (SELECT CODIGO_EMPRESA FROM VELDA_FIS.FILIAL WHERE CODIGO_EMPRESA_FILIAL = :EMPRESA))"));
            q.ParamByName(QStringLiteral("CONTA"))->SetAsString(conta);
            q.ParamByName(QStringLiteral("EMPRESA"))->SetAsInteger(empresa_local);
            q.Open();
            descricao = q.Fields(0)->AsString();
        }
    }
    LabelConta[i]->SetCaption(descricao);
}

// The exit work and the recalculation come first, so the checks and the saved record see the final
// amounts.
void TF_Recebimento_Titulo_Banco_Detalhe::Grava() {
    ExecutaOnExit();
    Atualiza_Valor();
    data::Query& q = *MainTable;
    for (int i = 0; i < 4; ++i) {
        // An amount of zero needs no account. A DESCONTO1 of 5 with CONTA_CD1 blank stops at its
        // message.
        if (q.FieldByName(QLatin1String(CamposValor[i]))->AsFloat() > 0 &&
            q.FieldByName(QLatin1String(CamposConta[i]))->AsString().trimmed().isEmpty()) {
            ui::MessageDlg(QString::fromUtf8(FaltaConta[i]), ui::mtError, {ui::mbOK});
            // The exception leaves B_GravaClick before it sets the tag and closes, so the form
            // stays open for the account to be filled in.
            throw rtl::EAbort();
        }
    }
    if (!devolucao) {
        TF_DetailGrid2::Grava();
        return;
    }
    // In a goods return the line stands on its own as well: its wizard holds no transaction around the
    // settlement.
    if (detalhe::EmEdicao(&q)) q.Post();
    q.ApplyUpdates();
    if (!Data_Base().CommitAtOnce({&q})) q.CommitUpdates();
}

// Tag 1 reports a saved line and B_SairClick reports 0. It is set after Grava, so a failed save is
// not reported as done.
void TF_Recebimento_Titulo_Banco_Detalhe::B_GravaClick(ui::Component&) {
    Grava();
    SetTag(1);
    Close();
}

// Finishes the field being typed and the calculation, but does not call Grava, so the ledger
// account check is not made on this way out.
void TF_Recebimento_Titulo_Banco_Detalhe::B_SairClick() {
    ExecutaOnExit();
    Atualiza_Valor();
    SetTag(0);
    Close();
}

// A goods return skips the base class's closing, just as Grava skips its saving in that case.
void TF_Recebimento_Titulo_Banco_Detalhe::FormClose(ui::Component& sender, ui::TCloseAction& action) {
    if (devolucao) return;
    TF_DetailGrid2::FormClose(sender, action);
}
