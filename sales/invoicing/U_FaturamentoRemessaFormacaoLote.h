#pragma once
// "Remessa Formação Lote": links the items of an export order sold by lot to the lot NF-e (the
// remittance for lot formation) their goods came from, with the exported quantity and the export
// registration number. Confirming replaces the links of each item, note and material at once.
//
//     auto* f = new TF_FaturamentoRemessaFormacaoLote(this);
//     f->FSequencialRomaneio = romaneio;
//     f->ShowModal();   // then Free()

#include <memory>

#include "core/C_Single_Form5.h"
#include "platform/ui/Editors.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/GridCx.h"
#include "platform/ui/StdCtrls.h"

namespace data {
class DataSource;
class Query;
}  // namespace data

class TF_FaturamentoRemessaFormacaoLote : public TF_Single_Form5 {
    Q_OBJECT
  public:
    explicit TF_FaturamentoRemessaFormacaoLote(ui::Component* owner);
    ~TF_FaturamentoRemessaFormacaoLote() override;
    QString ClassName() const override { return QStringLiteral("TF_FaturamentoRemessaFormacaoLote"); }

    double FSequencialRomaneio = 0;
    double FSequencialPedido = 0;
    double FSequencialPedidoOLD = 0;
    double FIDNotaFiscal = 0;
    double FIDNotaFiscalOld = 0;
    double FNumeroNFe = 0;
    double FNumeroNFeOld = 0;

    data::Query* Q_Itens;
    data::DataSource* DS_Itens;
    ui::SpeedButton* B_Confirmar;
    ui::Label* txtRomaneio;
    ui::NumEdit* edtPedido;
    ui::SpeedButton* btnPedido;
    ui::Label* txtPedido;
    ui::NumEdit* edtNFeLote;
    ui::SpeedButton* btnNFeLote;
    ui::Label* txtNFeLote;
    ui::Edit* edtNumeroRE;
    ui::cxGrid* grdItens;
    ui::GridTableView* grdItensDBTableView;
    ui::Panel* pnlAguarde;

    void FormShow(ui::Component& sender) override;
    void btnPedidoClick(ui::Component& sender);
    void edtPedidoExit(ui::Component& sender);
    void btnNFeLoteClick(ui::Component& sender);
    void edtNFeLoteEnter(ui::Component& sender);
    void edtNFeLoteExit(ui::Component& sender);
    void edtNumeroREExit(ui::Component& sender);
    void B_ConfirmarClick(ui::Component& sender);

  private:
    void PedidoNaoLocalizado();
    void LimpaNFeLote();
    std::unique_ptr<data::Query> itens_;
    std::unique_ptr<data::DataSource> dsItens_;
};
