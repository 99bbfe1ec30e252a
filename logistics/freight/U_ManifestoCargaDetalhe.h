#pragma once
// TF_ManifestoCargaDetalhe ("Manifesto Carga Detalhe"): one cargo manifest: its number, date, freight
// bill and observation, and the bill's outgoing notes as its items.

#include <QString>

#include "core/C_DetailGrid2.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"

namespace ui {
class DBDateEdit;
class DBEdit;
class DBGrid;
class DBMemo;
class Label;
}  // namespace ui
class TF_ManifestoCarga;

class TF_ManifestoCargaDetalhe : public TF_DetailGrid2 {
    Q_OBJECT
  public:
    explicit TF_ManifestoCargaDetalhe(TF_ManifestoCarga* holder);
    ~TF_ManifestoCargaDetalhe() override;
    QString ClassName() const override { return QStringLiteral("TF_ManifestoCargaDetalhe"); }

    // The bill's NOTAS_MANIFESTO last read.
    QString notas;
    // The number a new manifest was given when the screen opened (Null otherwise).
    QVariant numero_proposto;
    // One more than the highest manifest number, 1 when there is none.
    QVariant ProximoNumero();

    data::Query Q_ManifestoCargaItem;
    data::UpdateSQL upd_ManifestoCargaItem;
    data::DataSource DS_ManifestoCargaItem;

    ui::DBEdit* DBEdit_Numero;
    ui::DBDateEdit* DBEdit_Data;
    ui::DBEdit* DBEdit_Frete;
    ui::SpeedButton* SpeedButton1;  // the bill lookup
    ui::SpeedButton* SpeedButton2;  // add the bill's notes
    ui::DBMemo* DBMemo_Observacao;
    ui::DBGrid* DBGrid1;
    ui::SpeedButton* B_Exclui;

    void FormShow(ui::Component& sender) override;
    void FormClose(ui::Component& sender, ui::TCloseAction& action) override;
    void SpeedButton1Click(ui::Component& sender);
    void SpeedButton2Click(ui::Component& sender);
    void DBEdit_FreteExit(ui::Component& sender);
    void B_ExcluiClick(ui::Component& sender);

  private:
    // Reads the bill of that number of the holder's company: notas and the manifest's link.
    void LeFrete(const QString& numero);
    void AbreItens();
    TF_ManifestoCarga* holder_;
};

extern TF_ManifestoCargaDetalhe* F_ManifestoCargaDetalhe;
