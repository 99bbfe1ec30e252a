/*
 * Edits one return reason through controls bound to the list's own data source, so what is typed
 * goes straight into the list's current row. The only data the form reads for itself is the sector
 * lookup, reopened at each show and closed again on closing. Closing also cancels a pending edit
 * and has the list read again, in that order. The form is reused between records, so whatever
 * depends on the record is set in FormShow and not in the constructor.
 */
#include "sales/notes/returns/U_MotivoDevolucaoDetalhe.h"

#include "core/U_DataModule_Library.h"
#include "platform/data/Field.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/GridDBGrid.h"
#include "platform/ui/StdCtrls.h"
#include "sales/notes/returns/U_MotivoDevolucao.h"

// The list is both owner and data provider. It is dereferenced here and again on show and close,
// so it can't be null and has to outlive the form.
TF_MotivoDevolucaoDetalhe::TF_MotivoDevolucaoDetalhe(TF_MotivoDevolucao* lista)
    : TF_DetailGrid2(lista, QStringLiteral("F_MotivoDevolucaoDetalhe")),
      Q_Setor(&Data_Base(), "Q_Setor"),
      DS_Setor(&Q_Setor),
      lista_(lista) {
    SetCaption(QStringLiteral("Motivo Devolução Detalhe"));
    SetClientWidth(470);
    SetClientHeight(230);
    Q_Setor.SQL().SetText(
        QStringLiteral("SELECT ID_SETOR_OCORRENCIA_DEVOLUCAO, DESCRICAO FROM "
                       "VELDA_VEN.SETOR_OCORRENCIA_DEVOLUCAO ORDER BY DESCRICAO"));
    data::DataSource* ds = &lista->DS_MotivoDevolucao;

    auto rotulo = [this](const QString& nome, const QString& texto, int x, int y) {
        auto* l = new ui::Label(this, nome, this);
        l->SetCaption(texto);
        l->SetBounds(x, y, l->Width(), 15);  // as wide as its caption, clear of its neighbours
    };
    rotulo(QStringLiteral("Label1"), QStringLiteral("Código"), 12, 50);
    DBEdit1 = new ui::DBEdit(this, QStringLiteral("DBEdit1"), this);
    DBEdit1->SetBounds(12, 66, 70, 21);
    DBEdit1->Bind(ds, QStringLiteral("CODIGO_MOTIVO_DEVOLUCAO_VENDA"));
    // The code comes from the sequence when the row is inserted and is the key the update
    // statement searches by, so it is shown but kept out of editing and out of the tab order.
    DBEdit1->SetReadOnly(true);
    DBEdit1->SetTabStop(false);
    rotulo(QStringLiteral("Label2"), QStringLiteral("Descrição"), 92, 50);
    DBEdit2 = new ui::DBEdit(this, QStringLiteral("DBEdit2"), this);
    DBEdit2->SetBounds(92, 66, 360, 21);
    DBEdit2->Bind(ds, QStringLiteral("DESCRICAO"));

    auto caixa = [this, ds](const QString& nome, const QString& texto, const QString& campo, int y) {
        auto* c = new ui::DBCheckBox(this, nome, this);
        c->SetCaption(texto);
        c->SetBounds(12, y, 300, 17);
        // The flags are stored as integers, and these texts are the two values the box reads and
        // writes: ticked is 1, cleared is 0.
        c->SetValueChecked(QStringLiteral("1"));
        c->SetValueUnchecked(QStringLiteral("0"));
        c->Bind(ds, campo);
        return c;
    };
    DBCheckBox1 = caixa(QStringLiteral("DBCheckBox1"), QStringLiteral("Quebra de Peso"),
                        QStringLiteral("QUEBRA_PESO"), 98);
    DBCheckBox2 = caixa(QStringLiteral("DBCheckBox2"), QStringLiteral("Confirmar Motivo na Recepção Física"),
                        QStringLiteral("CONFIRMAR_MOTIVO"), 120);
    DBCheckBox3 = caixa(QStringLiteral("DBCheckBox3"), QStringLiteral("Ativo"), QStringLiteral("ATIVO"), 142);

    rotulo(QStringLiteral("Label3"), QStringLiteral("Setor Ocorrência"), 12, 166);
    DBLookupComboBox1 = new ui::DBLookupComboBox(this, QStringLiteral("DBLookupComboBox1"), this);
    DBLookupComboBox1->SetBounds(12, 182, 300, 21);
    // Two data sources meet here: DS_Setor supplies the rows to choose from, and the Bind below
    // stores the chosen sector's id in the reason. The user sees DESCRICAO, while the reason keeps
    // only the id.
    DBLookupComboBox1->SetListSource(&DS_Setor);
    DBLookupComboBox1->SetKeyField(QStringLiteral("ID_SETOR_OCORRENCIA_DEVOLUCAO"));
    DBLookupComboBox1->SetListField(QStringLiteral("DESCRICAO"));
    DBLookupComboBox1->Bind(ds, QStringLiteral("ID_SETOR_OCORRENCIA_DEVOLUCAO"));

    // Typing starts at the description, the first field that accepts input.
    FirstTabField = DBEdit2;
}

void TF_MotivoDevolucaoDetalhe::FormShow(ui::Component& sender) {
    TF_DetailGrid2::FormShow(sender);
    // A weight-break reason stays one once saved.
    data::Query& q = lista_->Q_MotivoDevolucao;
    // Worked out at every show because the form is reused. A new row can be ticked and cleared
    // freely, a stored 0 can still become 1, and a stored 1 is locked.
    DBCheckBox1->SetReadOnly(q.State() != data::dsInsert &&
                             q.FieldByName(QStringLiteral("QUEBRA_PESO"))->AsInteger() == 1);
    // Closing first forces a fresh read, so sectors added since the last show appear in the list.
    Q_Setor.Close();
    Q_Setor.Open();
}

void TF_MotivoDevolucaoDetalhe::FormClose(ui::Component& sender, ui::TCloseAction& action) {
    // The base class settles the action first. If it leaves caNone, nothing below may run, or the
    // edit still on screen would be lost.
    TF_DetailGrid2::FormClose(sender, action);
    if (action == ui::caNone) return;  // the user kept the form open
    Q_Setor.Close();
    // Cancel what the form leaves unsaved before the list is read again.
    detalhe::CancelaEdicao(&lista_->Q_MotivoDevolucao);
    // Reads the rows again under the list's current filter, so a reason just made inactive leaves
    // the active list.
    lista_->AbreMotivos();
    if (lista_->DBGrid1->CanFocus()) lista_->DBGrid1->SetFocus();
}
