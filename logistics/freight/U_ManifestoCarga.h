#pragma once
// TF_ManifestoCarga ("Emissão de Manifesto Carga "): the holder of a company's cargo manifests and of
// their insert and post rules. It is not displayed: the freight-bill list creates it to start a new
// manifest for its current bill in the manifest screen.

#include "core/C_EntryGrid2.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"

namespace ui {
class DBLookupComboBox;
}  // namespace ui
class TF_ManifestoCargaDetalhe;

class TF_ManifestoCarga : public TF_EntryGrid2 {
    Q_OBJECT
  public:
    explicit TF_ManifestoCarga(ui::Component* owner);
    ~TF_ManifestoCarga() override;
    QString ClassName() const override { return QStringLiteral("TF_ManifestoCarga"); }

    // Started from the freight-bill list: a new manifest takes the list's current bill.
    bool frete = false;

    data::Query Q_Empresa;
    data::DataSource DS_Empresa;
    data::Query Q_ManifestoCarga;
    data::UpdateSQL upd_ManifestoCarga;
    data::DataSource DS_ManifestoCarga;
    ui::DBLookupComboBox* DBLookupComboBox1;
    TF_ManifestoCargaDetalhe* F_ManifestoCargaDetalhe = nullptr;

    // The New action: a new manifest in the manifest screen.
    void B_AlteraClick(ui::Component& sender) override;
    // Reopens the generated manifests of the chosen company.
    void Atualizar();
    QVariant Empresa() const;

  private:
    void Q_ManifestoCargaAfterInsert(data::Dataset& d);
    void Q_ManifestoCargaBeforePost(data::Dataset& d);
};

extern TF_ManifestoCarga* F_ManifestoCarga;
