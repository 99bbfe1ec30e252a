/*
 * Ties one row of the freight apportionment to a goods note, by supplier first and then by a note
 * number of that supplier. The screen keeps no data of its own: it edits the current row of the
 * detail screen's Q_Frete_Nota and takes the company from the note the register stands on.
 * Choosing or leaving the supplier fills in its name and opens the way to the note search. Because
 * one number can fit several notes, the save and new-row buttons first turn it into
 * SEQUENCIAL_NOTA_ENTRADA and then hand over to the base class.
 */
#include "incoming/register/U_Nota_Entrada_Frete_Novo.h"

#include "core/U_DataModule_Library.h"
#include "core/U_PesquisaGlobal2.h"
#include "core/U_VELDA.h"
#include "incoming/register/U_Nota_Entrada_Detalhe_Novo.h"
#include "incoming/register/U_Nota_Entrada_Novo.h"
#include "platform/data/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StdCtrls.h"

TF_Nota_Entrada_Frete_Novo* F_Nota_Entrada_Frete_Novo = nullptr;

namespace {

// Reads the global pointer on each call and does not test it, so the detail screen must exist; the
// handlers that may run without it check first.
data::Query& Linha() {
    return F_Nota_Entrada_Detalhe_Novo->Q_Frete_Nota;
}

data::Field* CampoLinha(const char* nome) {
    return Linha().FieldByName(QLatin1String(nome));
}

// The company of the note the register stands on, not the one in its search bar or the session's.
QVariant Empresa() {
    return F_Nota_Entrada_Novo->Q_Nota_Entrada.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value();
}

void Edita() {
    if (!detalhe::EmEdicao(&Linha())) Linha().Edit();
}

}  // namespace

TF_Nota_Entrada_Frete_Novo::TF_Nota_Entrada_Frete_Novo(ui::Component* owner)
    : TF_DetailGrid2(owner, QStringLiteral("F_Nota_Entrada_Frete_Novo")) {
    SetCaption(QStringLiteral("Rateio de Frete"));
    SetClientWidth(470);
    SetClientHeight(150);
    auto rotulo = [this](const QString& nome, const QString& texto, int x, int y, int largura) {
        auto* l = new ui::Label(this, nome, this);
        l->SetCaption(texto);
        l->SetBounds(x, y, largura, 15);
        return l;
    };
    auto botao = [this](const QString& nome, int x, int y) {
        auto* b = new ui::SpeedButton(this, nome, this);
        b->SetCaption(QStringLiteral("..."));
        b->SetBounds(x, y, 23, 21);
        return b;
    };
    rotulo(QStringLiteral("Label1"), QStringLiteral("Fornecedor"), 12, 44, 80);
    DBEdit1 = new ui::DBEdit(this, QStringLiteral("DBEdit1"), this);
    DBEdit1->SetBounds(12, 60, 80, 21);
    b_fornecedor = botao(QStringLiteral("b_fornecedor"), 94, 60);
    DBText1 = new ui::DBText(this, QStringLiteral("DBText1"), this);
    DBText1->SetBounds(122, 63, 330, 17);
    rotulo(QStringLiteral("Label2"), QStringLiteral("Nota Entrada"), 12, 90, 90);
    DBEdit2 = new ui::DBEdit(this, QStringLiteral("DBEdit2"), this);
    DBEdit2->SetBounds(12, 106, 80, 21);
    b_Nota = botao(QStringLiteral("b_Nota"), 94, 106);
    b_fornecedor->OnClick = [this](ui::Component& s) { b_fornecedorClick(s); };
    b_Nota->OnClick = [this](ui::Component& s) { b_NotaClick(s); };
    DBEdit1->OnExit = [this](ui::Component& s) { DBEdit1Exit(s); };
    // The key goes through the button's own Click, so it obeys the button's enabled state and does
    // the same as the mouse.
    DBEdit1->OnKeyDown = [this](ui::Control&, int& key, ui::TShiftState) {
        if (key == 114 && b_fornecedor->Enabled()) b_fornecedor->Click();
    };
    FirstTabField = DBEdit1;
    Create();
}

TF_Nota_Entrada_Frete_Novo::~TF_Nota_Entrada_Frete_Novo() {
    // Cleared only when it points here, so releasing another instance leaves the shared pointer
    // alone.
    if (F_Nota_Entrada_Frete_Novo == this) F_Nota_Entrada_Frete_Novo = nullptr;
}

void TF_Nota_Entrada_Frete_Novo::FormShow(ui::Component& sender) {
    if (F_Nota_Entrada_Detalhe_Novo) {
        data::DataSource* ds = &F_Nota_Entrada_Detalhe_Novo->DS_Frete_Nota;
        DBEdit1->Bind(ds, QStringLiteral("CODIGO_FORNECEDOR"));
        DBEdit2->Bind(ds, QStringLiteral("NOTA_ENTRADA"));
        DBText1->Bind(ds, QStringLiteral("RAZAO_SOCIAL"));
    }
    FirstTabField = DBEdit1;
    // The note search needs a supplier, so it starts disabled at each showing until DBEdit1Exit
    // finds text in the supplier box.
    b_Nota->SetEnabled(false);
    TF_DetailGrid2::FormShow(sender);
}

void TF_Nota_Entrada_Frete_Novo::b_fornecedorClick(ui::Component&) {
    QVariant codigo;
    F_PesquisaGlobal2->Open(
        QStringLiteral("SELECT RAZAO_SOCIAL \"Razão Social\", CODIGO_FORNECEDOR \"Código\", CGC \"CGC\",\n"
                       "       NOME_FANTASIA \"Fantasia\"\n"
                       "  FROM VELDA_MAT.FORNECEDOR"),
        2, codigo, pgWordSearch, 1, 1);
    // Nothing was chosen. Leaving before Edita() keeps the row out of edit state.
    if (codigo.isNull()) return;
    Edita();
    CampoLinha("CODIGO_FORNECEDOR")->SetValue(codigo);
    // Writing the field is not leaving the box, so the exit handler is called by hand to fetch the
    // name and enable the note search.
    DBEdit1Exit(*DBEdit1);
}

void TF_Nota_Entrada_Frete_Novo::DBEdit1Exit(ui::Component&) {
    if (!F_Nota_Entrada_Detalhe_Novo || !Linha().Active()) return;
    const QString texto = DBEdit1->Text().trimmed();
    if (detalhe::EmEdicao(&Linha())) {
        bool numero = false;
        const double codigo = texto.toDouble(&numero);
        // Text that is not a number, empty text included, clears the name, so the name of the
        // previous supplier does not stay beside a new code. With "12" the name of supplier 12 is
        // looked up; with "" the field becomes null.
        CampoLinha("RAZAO_SOCIAL")
            ->SetValue(numero ? BuscaValorCampo(QStringLiteral("VELDA_MAT.FORNECEDOR"),
                                                QStringLiteral("RAZAO_SOCIAL"),
                                                QStringLiteral("CODIGO_FORNECEDOR"), codigo)
                              : QVariant());
    }
    b_Nota->SetEnabled(!texto.isEmpty());
}

void TF_Nota_Entrada_Frete_Novo::b_NotaClick(ui::Component&) {
    QVariant numero;
    F_PesquisaGlobal2->Open(
        QStringLiteral("SELECT NOTA_ENTRADA \"Nota Entrada\", SERIE \"Série\", ESPECIE \"Espécie\",\n"
                       "       DATA_ENTRADA \"Data Entrada\"\n"
                       "  FROM VELDA_MAT.NOTA_ENTRADA\n"
                       " WHERE CODIGO_FORNECEDOR = :fornecedor AND CODIGO_EMPRESA = :empresa\n"
                       " ORDER BY DATA_EMISSAO DESC"),
        {{QStringLiteral("fornecedor"), CampoLinha("CODIGO_FORNECEDOR")->Value()},
         {QStringLiteral("empresa"), Empresa()}},
        1, numero, pgWordSearch, 1, 2);
    // Only the number is taken here, and it may repeat under another series or kind;
    // ObtemSequencialNota settles the key when the row is saved.
    if (numero.isNull()) return;
    Edita();
    CampoLinha("NOTA_ENTRADA")->SetValue(numero);
}

void TF_Nota_Entrada_Frete_Novo::ObtemSequencialNota() {
    // Comes before any field is read, so what it changes in the row takes part in the lookup
    // below.
    ExecutaOnExit();
    if (!detalhe::EmEdicao(&Linha())) return;
    // A number that is not a whole number stops the action with the conversion error.
    const QString texto = CampoLinha("NOTA_ENTRADA")->AsString().trimmed();
    bool inteiro = false;
    const qlonglong numero = texto.toLongLong(&inteiro);
    // An empty number fails here too, and so does "12,5"; the exception leaves before the base
    // handler runs, so the row is not saved.
    if (!inteiro) throw rtl::EConvertError(QStringLiteral("'%1' não é um número inteiro válido").arg(texto));
    data::Query q(&Data_Base());
    q.SQL().SetText(QStringLiteral(
        "SELECT SEQUENCIAL_NOTA_ENTRADA FROM VELDA_MAT.NOTA_ENTRADA\n"
        " WHERE NOTA_ENTRADA = :numero AND CODIGO_FORNECEDOR = :fornecedor AND CODIGO_EMPRESA = :empresa"));
    q.ParamByName(QStringLiteral("numero"))->SetAsFloat(double(numero));
    q.ParamByName(QStringLiteral("fornecedor"))->SetValue(CampoLinha("CODIGO_FORNECEDOR")->Value());
    q.ParamByName(QStringLiteral("empresa"))->SetValue(Empresa());
    q.Open();
    const int encontradas = q.RecordCount();
    // Exactly one match needs no question. With number 100 entered under series 1 and 2, two rows
    // come back and the code goes on to the choice below.
    if (encontradas == 1) {
        CampoLinha("SEQUENCIAL_NOTA_ENTRADA")->SetValue(q.Fields(0)->Value());
        return;
    }
    if (encontradas == 0) return;
    ui::MessageBox(QStringLiteral("Existe  mais de uma Nota de Entrada com o Número ") +
                       QString::number(numero) + QStringLiteral(" cadastrada para este Fornecedor") +
                       QLatin1Char('\r') +
                       QStringLiteral("Por favor clique em OK e selecione a Nota desejada"),
                   QStringLiteral("Atenção"), ui::MB_OK | ui::MB_ICONWARNING);
    QVariant sequencial;
    F_PesquisaGlobal2->Open(
        QStringLiteral("SELECT NOTA_ENTRADA \"Nota Entrada\", SERIE \"Série\", ESPECIE \"Espécie\",\n"
                       "       DATA_ENTRADA \"Data Entrada\", DATA_EMISSAO \"Data Emissão\",\n"
                       "       SEQUENCIAL_NOTA_ENTRADA \"Sequencial\"\n"
                       "  FROM VELDA_MAT.NOTA_ENTRADA\n"
                       " WHERE NOTA_ENTRADA = :numero AND CODIGO_FORNECEDOR = :fornecedor\n"
                       "   AND CODIGO_EMPRESA = :empresa\n"
                       " ORDER BY DATA_EMISSAO DESC"),
        {{QStringLiteral("numero"), double(numero)},
         {QStringLiteral("fornecedor"), CampoLinha("CODIGO_FORNECEDOR")->Value()},
         {QStringLiteral("empresa"), Empresa()}},
        6, sequencial, pgWordSearch, 1, 2);
    // The sixth column of the select above is the one stored, so a change to that list has to keep
    // the 6 in step.
    if (!sequencial.isNull()) CampoLinha("SEQUENCIAL_NOTA_ENTRADA")->SetValue(sequencial);
}

void TF_Nota_Entrada_Frete_Novo::B_GravaClick(ui::Component& sender) {
    // Must precede the base save, which would otherwise store the row with the key it had before
    // the number was typed.
    ObtemSequencialNota();
    TF_DetailGrid2::B_GravaClick(sender);
}

void TF_Nota_Entrada_Frete_Novo::B_NovoClick(ui::Component& sender) {
    // Same order as in B_GravaClick: the key is settled while the current row is still the one
    // being edited.
    ObtemSequencialNota();
    TF_DetailGrid2::B_NovoClick(sender);
}
