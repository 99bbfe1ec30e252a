#pragma once
// "Detalhes Serviços Exportação": one tie of a typed note's item to an authorised outgoing remittance
// note of the export batch, edited on the item screen's Q_ItemExportacaoSaida (saved on its own).
// Created by the item screen, owned by it.

#include <QVariant>

#include "core/C_DetailGrid5.h"

namespace ui {
class DBEdit;
class SpeedButton;
}  // namespace ui
namespace data {
class DataSource;
}  // namespace data

class TF_NotaAvulsaDetalheItemExportacaoRemessa : public TF_DetailGrid5 {
    Q_OBJECT
  public:
    TF_NotaAvulsaDetalheItemExportacaoRemessa(ui::Component* owner, data::DataSource* vinculos);
    QString ClassName() const override { return QStringLiteral("TF_NotaAvulsaDetalheItemExportacaoRemessa"); }

    ui::DBEdit* DBE_NumeroRE;
    ui::DBEdit* DBE_ChaveNota;  // "Chave Nota de Saída"
    ui::SpeedButton* SB_ChaveNota;
    ui::DBEdit* DBE_Quantidade_Exportada;
    ui::DBEdit* DBE_Nota;
    ui::DBEdit* DBE_Serie;
    ui::DBEdit* DBE_Data;  // "Data Emissão"
    ui::DBEdit* DBE_Cliente;

    // The remittance note the tie held when the dialog was shown: keeping it needs no new check.
    QVariant vOldSequencialNotaSaida;

    void FormShow(ui::Component& sender) override;
    void SB_ChaveNotaClick();
    void DBE_ChaveNotaExit();
};
