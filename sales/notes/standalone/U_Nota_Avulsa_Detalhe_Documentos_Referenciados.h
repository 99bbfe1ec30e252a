#pragma once
// TF_Nota_Avulsa_Detalhe_Documentos_Referenciados ("Detalhes da Nota Fiscal de Saída Manual - Documentos
// Referenciados"): adds referenced documents to a typed note, either electronic documents of the
// system (incoming or outgoing, ticked on a list) or another issuer's document by its access key. The
// note detail creates it per use, sets vSeqeuncialNotaSaida and shows it modally.

#include "core/C_Consult_Form.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"

namespace ui {
class DateEdit;
class Edit;
class Label;
class Panel;
class RadioButton;
class cxGrid;
class GridTableView;
}  // namespace ui

class TF_Nota_Avulsa_Detalhe_Documentos_Referenciados : public TF_Consult_Form {
    Q_OBJECT
  public:
    explicit TF_Nota_Avulsa_Detalhe_Documentos_Referenciados(ui::Component* owner);
    ~TF_Nota_Avulsa_Detalhe_Documentos_Referenciados() override;
    QString ClassName() const override { return QStringLiteral("TF_Nota_Avulsa_Detalhe_Documentos_Referenciados"); }

    double vSeqeuncialNotaSaida = 0;  // the note that receives the references (spelled so)

    data::Query Q_Documentos;
    data::UpdateSQL UPD_Documentos;
    data::DataSource DS_Documentos;
    data::Query Q_InsereDocumentos;

    ui::SpeedButton* blocaliza;   // "&Localizar"
    ui::SpeedButton* bConfirmar;  // "&Confirmar"
    ui::SpeedButton* bCancelar;   // "C&ancelar"
    ui::RadioButton* RBNotaEntrada;
    ui::RadioButton* RBNotaSaida;
    ui::RadioButton* rdbTerceiro;
    ui::Panel* pnlFiltros;
    ui::Edit* EdtCategora;
    ui::SpeedButton* BCategoria;
    ui::Label* LblCategoria;
    ui::Edit* EdtEntidade;
    ui::SpeedButton* BEntidade;
    ui::Label* LblEntidade;
    ui::DateEdit* EdtDataEmissaoInicial;
    ui::DateEdit* EdtDataEmissaoFinal;
    ui::Panel* pnlChave;
    ui::Edit* edtChaveAcesso;
    ui::cxGrid* cxGrid2;
    ui::GridTableView* cxGridDBTableView1;

    void FormShow(ui::Component& sender) override;
    void RBNotaEntradaClick();
    void RBNotaSaidaClick();
    void rdbTerceiroClick();
    void BCategoriaClick();
    void EdtCategoraExit();
    void BEntidadeClick();
    void EdtEntidadeExit();
    void blocalizaClick();
    void bConfirmarClick();
    // Published, bound to no control: they only search.
    void RBModeloDocumentoNFeClick() { blocalizaClick(); }
    void RBModeloDocumentoNFCeClick() { blocalizaClick(); }

  private:
    // List mode (filters and grid) or key mode (the key panel).
    void ModoChave(bool chave);
    // One reference of the note: an NF-e of the system or a key.
    void InsereDocumento(const QVariant& idNotaFiscal, const QString& chave);
};

extern TF_Nota_Avulsa_Detalhe_Documentos_Referenciados* F_Nota_Avulsa_Detalhe_Documentos_Referenciados;
