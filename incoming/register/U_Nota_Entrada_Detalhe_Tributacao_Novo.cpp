/*
 * Builds the dialog for one tax line of an incoming note and decides which of its inputs are open.
 * The controls are bound straight to the detail screen's tax query, so the dialog keeps no copy of
 * the line: what is typed goes into that query's current row. Showing the dialog fills in a
 * missing tax kind, then HabilitaDesabilita opens or closes the inputs from the row's state, its
 * origin and the note's freight flag. Leaving the taxation type during an insert writes the line's
 * remark.
 */
#include "incoming/register/U_Nota_Entrada_Detalhe_Tributacao_Novo.h"

#include <QAbstractButton>

#include "incoming/register/U_Nota_Entrada_Detalhe_Novo.h"
#include "incoming/register/U_Nota_Entrada_Novo.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/StdCtrls.h"

TF_Nota_Entrada_Detalhe_Tributacao_Novo* F_Nota_Entrada_Detalhe_Tributacao_Novo = nullptr;

namespace {
// Options of the taxation type, in the radio's order.
enum { Tributado, Isentas, Outras, Diferenca, Substituicao };

// Reads through the global register form, so that form must exist whenever this dialog is shown or
// its type group is left.
data::Query& Nota() {
    return F_Nota_Entrada_Novo->Q_Nota_Entrada;
}
}  // namespace

// The detail screen is kept as a plain pointer and its data source is bound here, so it must
// outlive the dialog.
TF_Nota_Entrada_Detalhe_Tributacao_Novo::TF_Nota_Entrada_Detalhe_Tributacao_Novo(ui::Component* owner,
                                                                                 TF_Nota_Entrada_Detalhe_Novo* detalhe)
    : TF_DetailGrid2(owner, QStringLiteral("F_Nota_Entrada_Detalhe_Tributacao_Novo")), detalhe_(detalhe) {
    SetCaption(QStringLiteral("Nota Entrada Tributação Detalhe "));
    SetClientWidth(520);
    SetClientHeight(250);
    data::DataSource* ds = &detalhe->DS_Grid_Tributacao;
    PnlTributacao = new ui::Panel(this, QStringLiteral("PnlTributacao"), this);
    PnlTributacao->SetBounds(0, 40, 520, 210);
    PnlTributacao->SetCaption(QString());
    auto rotulo = [this](const QString& nome, const QString& texto, int x, int y) {
        auto* l = new ui::Label(this, nome, PnlTributacao);
        l->SetCaption(texto);
        l->SetBounds(x, y, l->Width(), 15);
        return l;
    };
    auto campo = [this, ds](const QString& nome, const QString& coluna, int x, int y, int largura) {
        auto* e = new ui::DBEdit(this, nome, PnlTributacao);
        e->SetBounds(x, y, largura, 21);
        e->Bind(ds, coluna);
        return e;
    };
    // Items and values pair up by position: "Isentas" is item 1 and stores "2" in the column. Both
    // lists must keep the same order and length.
    auto grupo = [this, ds](const QString& nome, const QString& titulo, const QString& coluna, int x, int largura,
                            const QStringList& itens, const QStringList& valores) {
        auto* r = new ui::DBRadioGroup(this, nome, PnlTributacao);
        r->SetCaption(titulo);
        r->SetBounds(x, 4, largura, 64);
        r->SetColumns(3);
        r->SetItems(itens);
        r->SetValues(valores);
        r->Bind(ds, coluna);
        return r;
    };
    cx = grupo(QStringLiteral("cx"), QStringLiteral("Tipo"), QStringLiteral("CODIGO_TIPO_TRIBUTACAO"), 8, 380,
               {QStringLiteral("Tributado"), QStringLiteral("Isentas"), QStringLiteral("Outras"),
                QStringLiteral("Diferença"), QStringLiteral("Substituição Tributária")},
               {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5")});
    rtipoimposto = grupo(QStringLiteral("rtipoimposto"), QStringLiteral("Tipo Imposto"),
                         QStringLiteral("CODIGO_TIPO_IMPOSTO"), 396, 116, {QStringLiteral("ICMS"), QStringLiteral("IPI")},
                         {QStringLiteral("1"), QStringLiteral("2")});
    // Replaces the three columns set by grupo, so ICMS and IPI stand one above the other in the
    // narrow box.
    rtipoimposto->SetColumns(1);
    rotulo(QStringLiteral("Label1"), QStringLiteral("Base Cálculo"), 8, 76);
    DBEdit1 = campo(QStringLiteral("DBEdit1"), QStringLiteral("BASE_CALCULO"), 8, 92, 110);
    DBEdit1->SetEnabled(false);
    rotulo(QStringLiteral("Label2"), QStringLiteral("Alíquota"), 130, 76);
    DBEdit2 = campo(QStringLiteral("DBEdit2"), QStringLiteral("ALIQUOTA"), 130, 92, 70);
    rotulo(QStringLiteral("Label6"), QStringLiteral("%"), 204, 95);
    rotulo(QStringLiteral("Label3"), QStringLiteral("Valor Imposto"), 222, 76);
    DBEdit3 = campo(QStringLiteral("DBEdit3"), QStringLiteral("IMPOSTO_CREDITADO"), 222, 92, 110);
    rotulo(QStringLiteral("Label4"), QStringLiteral("Alíquota Correspondente"), 344, 76);
    DBEdit4 = campo(QStringLiteral("DBEdit4"), QStringLiteral("ALIQUOTA_ICMS_CORRESP"), 344, 92, 70);
    rotulo(QStringLiteral("Label7"), QStringLiteral("%"), 418, 95);
    rotulo(QStringLiteral("Label5"), QStringLiteral("Observações"), 8, 124);
    DBEdit5 = campo(QStringLiteral("DBEdit5"), QStringLiteral("OBSERVACOES"), 8, 140, 504);

    rtipoimposto->OnClick = [this](ui::Component&) { HabilitaDesabilita(); };
    cx->OnExit = [this](ui::Component&) { cxExit(); };
    // Leaving the fields saves the line, as the save button does.
    PnlTributacao->OnExit = [this](ui::Component& s) { B_Grava->Click(); (void)s; };
    FirstTabField = DBEdit1;
}

TF_Nota_Entrada_Detalhe_Tributacao_Novo::~TF_Nota_Entrada_Detalhe_Tributacao_Novo() {
    // Clears the global only when it points at this instance, so destroying one dialog does not
    // drop the pointer to another.
    if (F_Nota_Entrada_Detalhe_Tributacao_Novo == this) F_Nota_Entrada_Detalhe_Tributacao_Novo = nullptr;
}

data::Dataset& TF_Nota_Entrada_Detalhe_Tributacao_Novo::Linha() {
    return detalhe_->Q_Grid_Tributacao;
}

void TF_Nota_Entrada_Detalhe_Tributacao_Novo::FormShow(ui::Component& sender) {
    FirstTabField = DBEdit1;
    TF_DetailGrid2::FormShow(sender);
    data::Dataset& l = Linha();
    // A line with no tax kind yet reads as 0 here and so falls into the defaults below.
    const int tipo = l.FieldByName(QStringLiteral("CODIGO_TIPO_IMPOSTO"))->AsInteger();
    if (tipo != 1 && tipo != 2 && detalhe::EmEdicao(&detalhe_->Q_Grid_Tributacao)) {
        l.FieldByName(QStringLiteral("CODIGO_TIPO_IMPOSTO"))->SetAsInteger(1);
        l.FieldByName(QStringLiteral("CODIGO_TIPO_TRIBUTACAO"))->SetAsInteger(1);
    }
    // Runs after the defaults because on an insert it replaces the taxation type 1 just set with
    // 2.
    HabilitaDesabilita();
}

// Works out from the current row whether it may be typed in. On a note that is not freight, an
// inserted row is open whatever its origin and an edited row needs origin "M"; a row merely being
// browsed is closed.
void TF_Nota_Entrada_Detalhe_Tributacao_Novo::HabilitaDesabilita() {
    data::Dataset& l = Linha();
    const bool frete = Nota().FieldByName(QStringLiteral("EH_FRETE"))->AsInteger() != 0;
    const bool inserindo = l.State() == data::dsInsert;
    const bool editando = l.State() == data::dsEdit;
    const bool manual = l.FieldByName(QStringLiteral("ORIGEM"))->AsString() == QLatin1String("M");
    // A generated line, or any line of a freight note, only shows its values.
    const bool editavel = !frete && (inserindo || (editando && manual));
    if (editavel) {
        DBEdit1->SetEnabled(true);
        rtipoimposto->SetEnabled(true);
        cx->SetEnabled(true);
        cx->SetReadOnly(false);
        // Value 2 is "Isentas", item 1 of the group. A new line has to start on one of the two
        // choices left enabled below, and "Tributado" is not among them.
        if (inserindo) l.FieldByName(QStringLiteral("CODIGO_TIPO_TRIBUTACAO"))->SetAsInteger(2);
        // The loop compares item positions, not stored values: positions 1 and 2 stay enabled,
        // which store "2" and "3".
        for (int i = 0; i < cx->Items().size(); ++i)
            if (QAbstractButton* b = cx->ItemButton(i)) b->setEnabled(i == Isentas || i == Outras);
        // Rate and tax value stay closed even on a line typed by hand.
        DBEdit2->SetEnabled(false);
        DBEdit3->SetEnabled(false);
        DBEdit4->SetEnabled(true);
        DBEdit5->SetEnabled(true);
        DBEdit1->SetColor(ui::clWindow);
        DBEdit4->SetColor(ui::clWindow);
        DBEdit5->SetColor(ui::clWindow);
        DBEdit2->SetColor(ui::clMenu);
        DBEdit3->SetColor(ui::clMenu);
    } else {
        for (ui::DBEdit* e : {DBEdit1, DBEdit2, DBEdit3, DBEdit4}) {
            e->SetEnabled(false);
            e->SetColor(ui::clMenu);
        }
        rtipoimposto->SetEnabled(false);
        cx->SetEnabled(false);
    }
}

void TF_Nota_Entrada_Detalhe_Tributacao_Novo::cxExit() {
    data::Dataset& l = Linha();
    // An existing line keeps the remark it has; the text is composed for a line still being
    // inserted.
    if (l.State() != data::dsInsert) return;
    l.FieldByName(QStringLiteral("OBSERVACOES"))
        ->SetAsString(detalhe_->Observacao_Imposto(Nota().FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat(),
                                                   cx->Value().toInt(), rtipoimposto->Value().toInt(),
                                                   detalhe_->Edit1->Text().toDouble()));
}

// The tax kind may still be disabled from a read-only line shown before, so it is opened again
// once the base class has handled the click.
void TF_Nota_Entrada_Detalhe_Tributacao_Novo::B_NovoClick(ui::Component& sender) {
    TF_DetailGrid2::B_NovoClick(sender);
    rtipoimposto->SetEnabled(true);
}
