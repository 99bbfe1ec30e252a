#pragma once
// "Cancelamento": what a cancellation of electronic documents needs before its opener runs it, the
// justification and, for notes of an invoiced loading list shipped with the box reader, the reason
// ("Desistência da Venda" with a closed physical reception, or "Novo Faturamento" with a destination order
// the shipped boxes move to). It changes no fiscal document: it checks its inputs, runs the box transfers
// (and undoes them when left without confirming) and hands its result to its opener.
// TF_eDocCancelamento serves the document-manager screen, TF_eDocNFeCancelamento the component back end.

#include <functional>
#include <memory>

#include <QHash>

#include "core/C_Single_Form5.h"
#include "platform/data/DataSource.h"

namespace data {
class Query;
}
namespace ui {
class Button;
class CheckBox;
class cxGrid;
class Edit;
class GridColumn;
class GridTableView;
class GroupBox;
class Label;
class Memo;
class Panel;
class RadioButton;
class SpeedButton;
}  // namespace ui
class TF_eDoc;

// The invoicing's expedition-transfer screen, which moves the boxes read at expedition from an origin
// order to a destination order; reached through this interface, which the invoicing registers.
class ITransferenciaExpedicao {
  public:
    virtual ~ITransferenciaExpedicao() = default;
    // Lets the user move the boxes; true when the transfer was completed (no box left on the origin).
    virtual bool SetarPedidoOrigemDestino(double AOrigem, double ADestino) = 0;
    // Moves them back; true when that succeeded.
    virtual bool DesfazerTransferenciaPedidoOrigemDestino(double AOrigem, double ADestino) = 0;
};
// Makes the transfer screen for one use, with the dialog as owner; empty until the invoicing registers it.
extern std::function<std::unique_ptr<ITransferenciaExpedicao>(ui::Component* owner)> CriaTransferenciaExpedicao;

class TF_eDocCancelamento : public TF_Single_Form5 {
    Q_OBJECT
  public:
    explicit TF_eDocCancelamento(ui::Component* owner = nullptr);
    QString ClassName() const override { return QStringLiteral("TF_eDocCancelamento"); }

    // An empty hook of the openers.
    void validaReimpressao(const QString&) {}

    void FormShow(ui::Component& sender) override;
    // Esc (the shell's exit item) leaves through "Sair": here the shell's exit button is OK.
    void Sair1Click(ui::Component& sender) override;
    virtual void SpeedButton3Click(ui::Component& sender);
    void B_SairClick(ui::Component& sender) override;
    virtual void FormCloseQuery(ui::Component& sender, bool& canClose);
    virtual void rdbDesistenciaVendaClick(ui::Component& sender);
    virtual void rdbNovoFaturamentoClick(ui::Component& sender);
    virtual void edtRecepcaoFisicaExit(ui::Component& sender);
    virtual void edtRecepcaoFisicaKeyDown(ui::Control& sender, int& key, ui::TShiftState shift);
    virtual void edtPedidoDestinoExit(ui::Component& sender);
    virtual void edtPedidoDestinoKeyDown(ui::Control& sender, int& key, ui::TShiftState shift);
    virtual void spBtnPesquisaRecepFisicaClick(ui::Component& sender);
    virtual void spBtnPesquisaPedidoDestinoClick(ui::Component& sender);
    virtual void btnTranferenciaExpedicaoClick(ui::Component& sender);
    virtual void dtsDocumentosComLeitorDataChange(data::DataSource& sender, data::Field* field);
    virtual void cxGrid2Level1NotasFatRecepcaoFisicaPropertiesButtonClick();
    virtual void cxGrid2Level1NotasFatPedidoDestinoPropertiesButtonClick();
    virtual void cxGrid2Level1NotasFatbotaoTranferenciaExpedicaoPropertiesButtonClick();
    virtual void cxGrid2Level1NotasFatEditKeyDown(ui::GridColumn* coluna, int& key, ui::TShiftState shift);

    // The checks, by name.
    virtual void validaJustificativa(const QString& justificativa);
    virtual void ValidarRecepcaoFisica();
    virtual void ValidaPedidoDestino();
    virtual bool ValidaPedido(double vOrigem, double vDestino, double vOldDestino);

    ui::SpeedButton* SpeedButton3;
    ui::Panel *pnlJustificativa, *pnlMotivoCancelamento, *pnlRecepcaoFisica, *pnlPedidoDestino, *pnlRealizouTransferencia,
        *pnlDocumentosItensLeitor;
    ui::Memo* MemoJustificativaCancelamento;
    ui::RadioButton *rdbDesistenciaVenda, *rdbNovoFaturamento;
    ui::Edit *edtRecepcaoFisica, *edtPedidoDestino;
    ui::SpeedButton *spBtnPesquisaRecepFisica, *spBtnPesquisaPedidoDestino;
    ui::Button* btnTranferenciaExpedicao;
    ui::CheckBox* ckbRealizaTransferencia;
    ui::GroupBox* GroupBoxDocumentos;
    ui::cxGrid* cxGrid2;
    ui::GridTableView* cxGrid2Level1NotasFat;
    data::DataSource dtsDocumentosComLeitor;

    QString vMotivoCancelamento;
    int vRecepcaoFisica = 0;
    int vPedidoDestino = 0;
    int vQtdNfeSelecComLeitor = 0;
    bool vExistePedidoItensLeitor = false;
    bool vConfirma = false;
    double oldPedido = 0, newPedido = 0;
    bool vExigeRecepcaoFisicaDesistencia = false;
    bool vNotaFaturamento = false;
    bool vRecepcaoAutomatica = false;
    bool vVariosDocumentosComLeitor = false;
    int imprime = 0;

  protected:
    // The opener's list of selected notes, its sales parameters and whether it shows a loading list.
    virtual data::Query* lista();
    virtual data::Query* parametrosVendas();
    virtual bool abaRomaneioVisivel();
    // The result handed to the opener: confirmed with OK (print mode as set), or left.
    virtual void informaResultado(bool confirmado);

    void configuraPaineis();
    void habilitaCamposMotivo();
    void exibeControlesTransferencia();
    // The dialog as tall as its shown panels.
    void ajustaAltura();
    bool desfazTransferencias();
    bool desfazLinha(double destino);
    void atualizaDadosCancelamento();
    bool validaTransferenciaConcluida();
    bool modoUnico() const;
    // The destination query's row for one order of the current note's company.
    struct Destino {
        int total = 0, expedido = 0, expedidoPedido = 0, expedidoPedidoAtual = 0;
    };
    Destino consultaDestino(double pedido);
    // The lookups; Null when cancelled.
    QVariant pesquisaRecepcao(int campoPadrao);
    QVariant pesquisaPedidoDestino(int campoPadrao);
    double campoLista(const char* campo);
    bool transfere(double origem, double destino);
    bool desfaz(double origem, double destino);
    // The destination each grid row's boxes were moved to, by the row's own order.
    QHash<qint64, double> transferidos;

  private:
    TF_eDoc* tela() const;
};

// The same dialog for the component back end: the list, the parameters and the loading-list flag come
// with its creation, and the result is read from its public fields once the notification is called.
class TF_eDocNFeCancelamento : public TF_eDocCancelamento {
    Q_OBJECT
  public:
    TF_eDocNFeCancelamento(ui::Component* AOwner, data::Query* Q_NFeSelecionada, data::Query* Q_ParametrosVendas,
                           bool pTabRomaneioVisible, std::function<void(ui::Component& sender)> pProcedure);
    QString ClassName() const override { return QStringLiteral("TF_eDocNFeCancelamento"); }

    int vReimprime = 0;
    bool vCancelar = false;

  protected:
    data::Query* lista() override { return vQ_NFeSelecionada; }
    data::Query* parametrosVendas() override { return vQ_ParametrosVendas; }
    bool abaRomaneioVisivel() override { return vTabRomaneioVisible; }
    void informaResultado(bool confirmado) override;

  private:
    data::Query* vQ_NFeSelecionada;
    data::Query* vQ_ParametrosVendas;
    bool vTabRomaneioVisible;
    std::function<void(ui::Component& sender)> vProcedure;
};
