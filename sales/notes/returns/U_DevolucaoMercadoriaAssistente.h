#pragma once
// Goods-return wizard: records a return gathered by the goods-return screen (the return context,
// F_DevolucaoMercadoria) and leads the user, page by page and by the kind of return, through the
// screens that settle it: collection instructions, write-off, payable title, new receivable title, new
// order for re-invoicing and the export of the shipped boxes. It also holds the order dataset of a
// return (the order that carries returned goods), its defaults when created and the checks before every
// save.

#include <QString>
#include <QVariant>

#include "platform/data/DataSource.h"
#include "platform/data/Query.h"
#include "platform/ui/Form.h"

namespace ui {
class Button;
class Label;
class NumEdit;
class PageControl;
class RadioGroup;
class SpeedButton;
class TabSheet;
}  // namespace ui

class TF_DevolucaoMercadoriaAssistente : public ui::Form {
    Q_OBJECT
  public:
    explicit TF_DevolucaoMercadoriaAssistente(ui::Component* owner);
    ~TF_DevolucaoMercadoriaAssistente() override;
    QString ClassName() const override { return QStringLiteral("TF_DevolucaoMercadoriaAssistente"); }

    int v_controla_numeracao_pedido = 0;
    double pedido = 0;  // key of the order created through Q_Pedido
    double sequencial_pedido_abatimento = 0;
    bool titulo_devolucao = false;
    bool atualiza_item = false;
    double gerou_titulo = 0;
    QString tipo_devolucao;

    data::Query Q_Pedido;
    data::UpdateSQL UPD_Pedido;
    data::Query I_OcorrenciaPedido;
    data::DataSource DS_Pedido;
    data::Query Q_PedidoAgrupado;
    data::Query Q_ValidaPedido;
    data::Query Q_Verifica_Categoria;
    data::Query SP_IncluiDevolucao;

    // The pages (0 to 11) and the button bar of each: "&Cancelar", "< &Voltar" (none on page 6) and
    // the right button ("&Avançar >" or "&Concluir").
    struct TBarraPagina {
        ui::TabSheet* Pagina = nullptr;
        ui::Button* Cancelar = nullptr;
        ui::Button* Voltar = nullptr;
        ui::Button* Avancar = nullptr;
    };
    ui::PageControl* Notebook1;
    TBarraPagina Paginas[12];
    ui::Button* B_GerarPedido;    // page 0
    ui::Button* B_Instrucao;      // page 1
    ui::Button* B_Instrucao2;     // page 2
    ui::Button* B_BaixaTitulo;    // page 3
    ui::Button* b_Pedido;         // page 4
    ui::Button* B_Instrucao5;     // page 5
    ui::NumEdit* CurrencyEdit1;   // page 6: the reason
    ui::SpeedButton* b_Motivo;
    ui::Label* lbMotivo;
    ui::SpeedButton* b_Motivos;
    ui::Button* B_TituloReceber;  // page 7
    ui::Button* b_ExpProdutos;    // page 8
    ui::Button* b_ExpManual;
    ui::Button* B_Instrucao9;     // page 9
    ui::Button* B_TituloPagar;
    ui::NumEdit* CurrencyEdit2;   // page 10: the rebate order
    ui::SpeedButton* b_PedidoAbatimento;
    ui::RadioGroup* cxRadioGroup1;  // page 11

    // Opens Q_Pedido on one order.
    void AbrePedido(double sequencialPedido);

    void FormShow(ui::Component& sender);
    // The right, left and cancel buttons of a page.
    void Avancar(int pagina);
    void Voltar(int pagina);
    void Cancelar(int pagina);
    // Page 0: records the return.
    void B_GerarPedidoClick(ui::Component& sender);
    // Pages 1, 5 and 9; page 2.
    void InstrucaoClick(ui::Component& sender);
    void B_Instrucao2Click(ui::Component& sender);
    void B_BaixaTituloClick(ui::Component& sender);
    void B_TituloPagarClick(ui::Component& sender);
    void B_TituloReceberClick(ui::Component& sender);
    void b_PedidoClick(ui::Component& sender);
    void b_ExpProdutosClick(ui::Component& sender);
    void b_ExpManualClick(ui::Component& sender);
    // Page 6.
    void b_MotivoClick(ui::Component& sender);
    void b_MotivosClick(ui::Component& sender);
    void VerificaMotivo();
    // Page 10.
    void b_PedidoAbatimentoClick(ui::Component& sender);
    void VerificaPedidoAbatimento();

  private:
    void CriaPaginas();
    void MostraPagina(int pagina);
    void Conclui();
    // The common cancel; asks first unless leaving from the reason page.
    void CancelaDevolucao(bool pergunta);
    // The first distribution order (with titles) of the returned order, or none.
    bool PrimeiroAgrupado(QVariant& pedido, QVariant& nota);
    // The payable-title step; true when a title was created.
    bool TituloPagar();
    // The instruction screen prepared for the return (shared by the two instruction steps).
    void Instrucao(bool integral);
    void Q_PedidoAfterOpen(data::Dataset& d);
    void Q_PedidoAfterInsert(data::Dataset& d);
    void Q_PedidoBeforePost(data::Dataset& d);
};

// The wizard instance the order entry and the order checks work with.
extern TF_DevolucaoMercadoriaAssistente* F_DevolucaoMercadoriaAssistente;
