#pragma once
// "Documentos em Contingência EPEC não Autorizados": the company's NF-e issued in EPEC contingency still
// waiting for the authority, picked by the user and resolved through the document-manager screen (their
// NF-e data rebuilt first on "Resolver"), with the counters of the run and its log.

#include "core/C_DetailGrid5.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"

namespace ui {
class cxGrid;
class GridTableView;
class GroupBox;
class Label;
class Panel;
class RichEdit;
class SpeedButton;
}  // namespace ui
class TF_eDoc;

class TF_eDocContingenciaEPEC : public TF_DetailGrid5 {
    Q_OBJECT
  public:
    explicit TF_eDocContingenciaEPEC(ui::Component* owner = nullptr);
    QString ClassName() const override { return QStringLiteral("TF_eDocContingenciaEPEC"); }

    void FormShow(ui::Component& sender) override;
    void B_GravaClick(ui::Component& sender) override;
    virtual void b_ResolverClick(ui::Component& sender);
    virtual void b_localizaClick(ui::Component& sender);
    virtual void Q_NotaAfterOpen(data::Dataset& dataset);
    virtual void Q_NotaAfterScroll(data::Dataset& dataset);
    // 1 ticks every row the grid shows, 0 unticks them; inverter flips them.
    virtual void marcaNotas(int valor, bool inverter);
    // Rebuilds one note's NF-e data and its items' from its source document.
    virtual void regeneraNFe(double id_nota);

    ui::SpeedButton *b_Resolver, *b_localiza, *SpeedButton2;
    ui::Label *lblTransmQTD, *lblAutorizadosQTD, *lblErrosQTD;
    ui::cxGrid* cxGridNFe;
    ui::GridTableView* cxGridNFeTB;
    ui::GroupBox* GroupBoxProgresso;
    ui::RichEdit* RichProgresso;
    ui::SpeedButton *b_SelecionarTodos, *b_DesmarcarTodos, *b_InverterSelecao;
    data::Query Q_Nota;
    data::DataSource DS_Nota;

    bool vEnviandoSefaz = false;
    int qtdEnvio = 0;

  private:
    // A run over the ticked notes; `regenera` rebuilds their NF-e data first.
    void executa(bool regenera);
    void mostraEnviados();
    void adicionaLinha(const QString& texto, ui::TColor cor);
    TF_eDoc* tela() const;
    int qtdTotal = 0;
};
