/*
 * Builds the small window that edits one container line through three controls bound to the note
 * detail's DS_Container. What is typed therefore goes to the detail's data, and this form keeps
 * only the query that lists container types. That query gets its text in the constructor but is
 * opened each time the window is shown.
 */
#include "sales/notes/standalone/U_Nota_Avulsa_Detalhe_Container.h"

#include "core/U_DataModule_Library.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/StdCtrls.h"
#include "sales/notes/standalone/U_Nota_Avulsa_Detalhe.h"

TF_Nota_Avulsa_Detalhe_Container* F_Nota_Avulsa_Detalhe_Container = nullptr;

TF_Nota_Avulsa_Detalhe_Container::TF_Nota_Avulsa_Detalhe_Container(TF_Nota_Avulsa_Detalhe* detalhe)
    : TF_DetailGrid2(detalhe, QStringLiteral("F_Nota_Avulsa_Detalhe_Container")),
      Q_TipoContainer(&Data_Base(), "Q_TipoContainer"),
      DS_TipoContainer(&Q_TipoContainer, QStringLiteral("DS_TipoContainer")) {
    SetCaption(QStringLiteral("Detalhes Container"));
    SetClientWidth(360);
    SetClientHeight(190);
    Q_TipoContainer.SQL().SetText(
        QStringLiteral("SELECT CODIGO, DESCRICAO FROM VELDA_FIS.V_TIPO_CONTAINER ORDER BY DESCRICAO"));
    // The source belongs to the detail form, so the detail has to outlive these bindings.
    data::DataSource* ds = &detalhe->DS_Container;
    auto rotulo = [this](const QString& nome, const QString& texto, int y) {
        auto* l = new ui::Label(this, nome, this);
        l->SetCaption(texto);
        l->SetBounds(12, y, 200, 15);
    };
    rotulo(QStringLiteral("Label1"), QStringLiteral("Número OS"), 50);
    DBEdit1 = new ui::DBEdit(this, QStringLiteral("DBEdit1"), this);
    DBEdit1->SetBounds(12, 66, 160, 21);
    DBEdit1->Bind(ds, QStringLiteral("NUMERO_OS"));
    rotulo(QStringLiteral("Label2"), QStringLiteral("Número Container"), 94);
    DBEdit2 = new ui::DBEdit(this, QStringLiteral("DBEdit2"), this);
    DBEdit2->SetBounds(12, 110, 160, 21);
    DBEdit2->Bind(ds, QStringLiteral("NUMERO_CONTAINER"));
    rotulo(QStringLiteral("Label3"), QStringLiteral("Tipo Container"), 138);
    DBLookupComboBox1 = new ui::DBLookupComboBox(this, QStringLiteral("DBLookupComboBox1"), this);
    DBLookupComboBox1->SetBounds(12, 154, 330, 21);
    // The list shows DESCRICAO, while the CODIGO of the chosen row is what goes into
    // TIPO_CONTAINER.
    DBLookupComboBox1->SetListSource(&DS_TipoContainer);
    DBLookupComboBox1->SetKeyField(QStringLiteral("CODIGO"));
    DBLookupComboBox1->SetListField(QStringLiteral("DESCRICAO"));
    DBLookupComboBox1->Bind(ds, QStringLiteral("TIPO_CONTAINER"));
    FirstTabField = DBEdit1;
}

TF_Nota_Avulsa_Detalhe_Container::~TF_Nota_Avulsa_Detalhe_Container() {
    // The global is cleared only if it still points to this window, so destroying an older one
    // does not lose a newer one.
    if (F_Nota_Avulsa_Detalhe_Container == this) F_Nota_Avulsa_Detalhe_Container = nullptr;
}

void TF_Nota_Avulsa_Detalhe_Container::FormShow(ui::Component& sender) {
    TF_DetailGrid2::FormShow(sender);
    // Closing first makes the query run again, so types added since the last showing appear.
    Q_TipoContainer.Close();
    Q_TipoContainer.Open();
}
