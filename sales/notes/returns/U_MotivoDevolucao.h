#pragma once
// Register of the reasons customers give for returning goods: the list, filtered by active or
// inactive reasons. The goods-return wizard opens it from its reason page.

#include "core/C_EntryGrid2.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"

namespace ui {
class DBGrid;
class RadioGroup;
}  // namespace ui
class TF_MotivoDevolucaoDetalhe;

class TF_MotivoDevolucao : public TF_EntryGrid2 {
    Q_OBJECT
  public:
    explicit TF_MotivoDevolucao(ui::Component* owner);
    ~TF_MotivoDevolucao() override;
    QString ClassName() const override { return QStringLiteral("TF_MotivoDevolucao"); }

    data::Query Q_MotivoDevolucao;
    data::UpdateSQL UPD_MotivoDevolucao;
    data::DataSource DS_MotivoDevolucao;
    ui::RadioGroup* rdgAtivos;
    ui::DBGrid* DBGrid1;
    TF_MotivoDevolucaoDetalhe* F_MotivoDevolucaoDetalhe = nullptr;

    void FormCreate(ui::Component& sender) override;
    void FormShow(ui::Component& sender) override;
    void FormDestroy(ui::Component& sender) override;
    void B_AlteraClick(ui::Component& sender) override;
    void B_ExcluiClick(ui::Component& sender) override;
    void B_NovoClick(ui::Component& sender);
    void rdgAtivosClick(ui::Component& sender);
    // Reopens the list with the reasons of the chosen state (1 "Ativo", 0 "Inativo").
    void AbreMotivos();

  private:
    void Q_MotivoDevolucaoNewRecord(data::Dataset& dataset);
    void Q_MotivoDevolucaoBeforePost(data::Dataset& dataset);
};

// The list while it exists.
extern TF_MotivoDevolucao* F_MotivoDevolucao;
