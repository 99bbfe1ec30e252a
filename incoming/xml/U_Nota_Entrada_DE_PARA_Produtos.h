#pragma once
// "Importação de XML": the first-generation import screen (NF-e 2.00, CT-e 1.04). It is the second-
// generation screen with the oldest rules: boxes without the note number in front, no tax rules, no ICMS
// reductions, and the purchase orders of the header's list shown on the tab "Itens Compra". It works with
// the entry dialog that opened it: the dialog's document type, company, key and HTTP client are read from
// it, and the document's recipient CNPJ goes straight into the dialog.
//
//     tela.ChaveNFe = chave;  tela.XMLDocument1.XML = {texto};  tela.ExecutaWS();   // dialog.CNPJDestinatario
//     tela.codigo_fornecedor = ...;  tela.ShowModal();                              // FormShow loads

#include <QString>

#include "incoming/xml/U_Nota_Entrada_DE_PARA_Produtos_V2_Novo.h"

class TF_Dados_XML_Novo;
namespace ui {
class PageControl;
class TabSheet;
}  // namespace ui

class TF_Nota_Entrada_DE_PARA_Produtos : public TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo {
    Q_OBJECT
  public:
    explicit TF_Nota_Entrada_DE_PARA_Produtos(ui::Component* owner = nullptr);
    QString ClassName() const override { return QStringLiteral("TF_Nota_Entrada_DE_PARA_Produtos"); }

    // Set by the dialog; nothing here reads the web-service settings.
    QString ChaveNFe;
    void SetUrlWebService(const QString& v) { urlWebService_ = v; }
    void SetUsuarioInvoice(const QString& v) { usuarioInvoice_ = v; }
    void SetSenhaInvoice(const QString& v) { senhaInvoice_ = v; }

    // Binds the document as the dialog's type says and reads emitter and recipient.
    using TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::ExecutaWS;
    virtual void ExecutaWS();
    void FormShow(ui::Component& sender) override;
    // Closing only hides the screen: its caller releases it.
    void FormClose(ui::Component& sender, ui::TCloseAction& action) override;
    // No tax rules in this generation: the rules are never in force.
    void HabilitaDesabilitaImpostoEntradaAutomatico() override;

    ui::PageControl* pgcItens;
    ui::TabSheet* tabItensNota;
    ui::TabSheet* tabItensCompra;
    ui::DBGrid* cxGridItensCompra;
    data::Query qryItensCompra;
    data::DataSource DS_ItensCompra;
    void B_OrdemCompraClick(ui::Component& sender) override;
    void B_LimpaOCClick(ui::Component& sender) override;
    // The listed orders into selection key 0 and the tab "Itens Compra" read again.
    void atualizaItensCompra();
    // "&DANFE" with the dialog's key, asked through the dialog's client.
    void btnPreviewClick(ui::Component& sender) override;

  protected:
    TIdHTTPManager* ClienteDocumentos(QString& servidor) const override;

  private:
    TF_Dados_XML_Novo* Dialogo() const;
    // The dialog's choices copied where the shared screen reads them.
    void LeDialogo();
    QString urlWebService_, usuarioInvoice_, senhaInvoice_;
};
