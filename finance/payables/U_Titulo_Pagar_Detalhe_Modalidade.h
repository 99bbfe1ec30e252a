#pragma once
// TF_Titulo_Pagar_Detalhe_Modalidade ("Modalidade de Pagamento"): edits one payment modality of a payable
// title, the current row of the editor's Q_Titulo_Modalidade, through the editor's DS_Titulo_Modalidade.
// One top-level tab per bank layout, only the paying bank's visible; inside it the sub-tab of the forma
// de lançamento. The editor checks the row before it is stored.

#include <QDateTime>
#include <QString>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "core/C_DetailGrid2.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"

namespace data {
class DataSource;
}
namespace ui {
class TComPort;
class TComDataPacket;
class DBCheckBox;
class DBComboBox;
class Control;
class DBEdit;
class DBGrid;
class DBLookupComboBox;
class DBMemo;
class DBRadioGroup;
class DBText;
class Edit;
class Label;
class Memo;
class PageControl;
class Panel;
class RadioGroup;
class SpeedButton;
class TabSheet;
}  // namespace ui

class TF_Titulo_Pagar_Detalhe_Modalidade : public TF_DetailGrid2 {
    Q_OBJECT
  public:
    TF_Titulo_Pagar_Detalhe_Modalidade(ui::Component* owner, data::DataSource* modalidades);
    ~TF_Titulo_Pagar_Detalhe_Modalidade() override;
    QString ClassName() const override { return QStringLiteral("TF_Titulo_Pagar_Detalhe_Modalidade"); }

    // LEIAUTE_PAGFOR of the paying bank: "CNAB 240" picks the Bradesco CNAB 240 tab.
    QString leiaute_pagfor;
    // The forma de lançamento last applied by a bank's rule set; cleared whenever the bank tab is chosen.
    QString V_ModalidadePagamento;
    // The favoured bank for which the default barcode layout was last applied.
    double NovoCodBanco = 0;
    QString SQL_Boleto;
    QString SQL_TipoDocUnb;
    QString SQL_FilialCitiBank;

    // The barcode-field grid: one row per field of the row's barcode layout.
    data::Query Q_Grid;
    data::UpdateSQL Upd_Grid;
    data::DataSource DS_Grid;
    // The code lists of the lookup banks (parameter codigo_banco), the local company and the reader's set-up.
    data::Query Q_ModalidadePagFor;
    data::DataSource DS_ModalidadePagFor;
    data::Query Q_FinalidadeDocPagto;
    data::DataSource DS_FinalidadeDocPagto;
    data::Query Q_CompTipoServicoPagto;
    data::DataSource DS_CompTipoServicoPagto;
    data::Query Q_FinalidadeTedPagto;
    data::DataSource DS_FinalidadeTedPagto;
    data::Query Q_EmpresaLocal;
    data::Query Q_ParametroPerifericos;

    // Header and toolbar.
    ui::Panel* pnlCabecalho;
    ui::DBEdit* DBEdit2;  // CODIGO_BANCO_MODALIDADE
    ui::DBText* DBText2;  // BANCO_MODALIDADE
    ui::SpeedButton* SpeedButton6;  // "Pesquisa Banco"
    ui::SpeedButton* SpeedButton7;  // "Cadastrar Bancos"
    ui::DBEdit* DBEdit1;  // VALOR
    ui::SpeedButton* B_AtualizaCadForn;
    ui::SpeedButton* B_Leitor;
    ui::TComPort* ComPortLeitor;
    ui::TComDataPacket* ComDataPacketLeitor;

    // Bank tabs.
    ui::PageControl* PageControl1;
    ui::TabSheet* TabBrasil;
    ui::TabSheet* TabSantander;
    ui::TabSheet* tabBanrisul;
    ui::TabSheet* TabBradesco;
    ui::TabSheet* TabBradescoCNAB240;
    ui::TabSheet* TabItau;
    ui::TabSheet* TabReal;
    ui::TabSheet* TabHSBC;
    ui::TabSheet* TabUnibanco;
    ui::TabSheet* tabSafra;
    ui::TabSheet* tabSofisa;
    ui::TabSheet* TabCitibank;
    ui::TabSheet* TbSSicoob;
    // The tab of each paying bank code (237 has two).
    ui::TabSheet* TabDoBanco(int banco) const;
    // Every sub-tab by its name, and the inner page control of each bank tab.
    std::map<QString, ui::TabSheet*> SubAbas;
    std::map<ui::TabSheet*, ui::PageControl*> PaginasBanco;

    // Forma de lançamento lists of the old Bradesco, HSBC and Banco do Brasil tabs; the Banrisul lookup.
    ui::DBComboBox* DBComboBox1;
    ui::DBComboBox* DBComboBox2;
    ui::DBComboBox* dbFormaLancamento;
    // The fixed lists of Real, Unibanco, Citibank, Itaú, Santander and Bradesco CNAB 240.
    ui::DBComboBox* dbFormaLancamentoReal;
    ui::DBComboBox* dbFormaLancamentoUnb;
    ui::DBComboBox* dbFormaLancamentoCtb;
    ui::DBComboBox* dbFormaLancamentoItau;
    ui::DBComboBox* dbFormaLancamentoSantander;
    ui::DBComboBox* DBCBFormaLancamentoBradesco;
    ui::DBLookupComboBox* cmbBanrisulModalidade;
    ui::DBLookupComboBox* cmbSafraModalidade;
    ui::DBLookupComboBox* cmbSofisaModalidade;
    ui::DBLookupComboBox* DBLkC_ModalidadeSicoob;
    // Clearing chambers of Safra ("DOC" 01, "TED" 02, "CC" 03), Sofisa and Sicoob ("DOC" 700, "TED" 018).
    ui::Panel* pnlSafraCamaraCompensacao;
    ui::DBRadioGroup* rgpSafraCamaraCompensacao;
    ui::DBRadioGroup* rgpSofisaCamaraCompensacao;
    ui::DBRadioGroup* cxDBRadioGroup28;
    // Sofisa's PIX sub-tab.
    ui::DBRadioGroup* ckb_Sofisa_tipo_chave_pix;
    ui::DBMemo* edt_Sofisa_chave_pix;
    ui::DBMemo* edt_sofisa_pix_qrcode;
    ui::DBRadioGroup* rgpSofisaTipoPagamentoPix;
    // "Pagamento de FGTS" of the bills and bank-slip sub-tabs.
    ui::DBCheckBox* ckPagFGTSBB;
    ui::DBCheckBox* ckPagFGTSReal;
    ui::DBCheckBox* CkBPgtoFGTSSicoob;
    ui::DBCheckBox* cxDBCheckBox1;
    ui::DBCheckBox* cxDBCheckBox2;
    // Banrisul's clearing chamber ("DOC" 700, "TED" 018, "PIX" 009) and PIX key.
    ui::DBRadioGroup* rgpBanrisulCamaraCompensacao;
    ui::Panel* pnlBanrisulPix;
    ui::DBRadioGroup* ckb_Banrisul_tipo_chave_pix;
    ui::DBMemo* edt_Banrisul_chave_pix;
    ui::DBRadioGroup* ckb_Banrisul_tipo_conta_pix;
    // The Bradesco CNAB 240 PIX key.
    ui::DBMemo* DBM_chave_pix;
    // Old Bradesco credit sub-tab's favoured bank, and the DOC page's (no exit of its own).
    ui::DBEdit* DBEdit19;
    ui::DBEdit* DBEdit26;
    ui::SpeedButton* SpeedButton3;

    // "Tipo Lay-Out" ("Código de Barra", "Linha Digitável") of each tab's bank-slip sub-tab.
    ui::RadioGroup* rg_Linha_Barra;
    ui::Label* lb_Linha_Barra = nullptr;
    // "Título de Terceiro": the chosen kind shown, then the favoured bank's default layout and the grid.
    void rg_Linha_BarraClick();
    ui::RadioGroup* rgTipoLayoutHSBC;
    ui::RadioGroup* rgTipoLayoutBB;
    ui::RadioGroup* rgTipoLayoutReal;
    ui::RadioGroup* rgTipoLayoutUnb;
    ui::RadioGroup* rgTipoLayoutCtb;
    ui::RadioGroup* rgTipoLayoutItau;
    ui::RadioGroup* rgTipoLayoutSantander;
    ui::RadioGroup* rgTipoLayoutSantanderCtaTriComCodigoBarra;
    ui::RadioGroup* rgTipoLayoutBradesco;
    ui::RadioGroup* rgTipoLayoutBradescoCtaTriComCodigoBarra;
    ui::RadioGroup* RdGTipoLayoutSicoob;
    ui::RadioGroup* RdGTipoLayoutTributosSicoob;
    ui::RadioGroup* rgpBanrisulTipoLayout;
    ui::RadioGroup* rgpSafraTipoLayout;
    ui::RadioGroup* rgpSofisaTipoLayout;
    ui::RadioGroup* RdGTipoLayoutTributosBanrisul;
    ui::RadioGroup* RdGTipoLayoutTributosSofisa;
    // The barcode-field grid of every bank-slip sub-tab, by tab.
    std::map<ui::TabSheet*, ui::DBGrid*> GradesBoleto;
    // The favoured-bank lookup buttons of the credit sub-tabs.
    QList<ui::SpeedButton*> BotoesBancoFavorecido;

    void FormCreate(ui::Component& sender) override;
    void FormShow(ui::Component& sender) override;
    void Grava() override;
    void B_GravaClick(ui::Component& sender) override;
    void MostraTabBanco();
    void AbreListasBanco();
    void MontaGridCamposBoleto();
    void AbreLeitorCodBar();
    void B_LeitorClick();
    void AtualizaContaFornecedor();
    // The bank register, opened by the header's and every bank-slip sub-tab's "Cadastrar Bancos".
    void CadastraBancos();
    // Copies the barcode-field grid's values into the row: every row, or only the current one.
    void SetaValorCampoBoleto(bool todosCampos);
    void PageControl1Change(ui::Component& sender);
    // The per-forma set-up of the sub-tabs, the Banco do Brasil list and the PIX key check.
    void MostraFormaLancamento();
    void AplicaFormaLancamentoBB();
    // HSBC's page, caption and favoured account edits, set while the form is shown.
    void MostraFormaLancamentoHSBC();
    // The sub-tab a bank shows for a forma de lançamento ("" when its table does not list the code), and
    // whether the favoured party and its account are shown with it.
    struct FormaLancamento {
        const char* subAba;
        bool favorecido;
        bool conta;
    };
    static const FormaLancamento* FormaDoBanco(const QString& aba, const QString& codigo);
    // The Banco do Brasil list: item index -> code.
    static const QStringList& ItensFormaLancamentoBB();
    static const QStringList& CodigosFormaLancamentoBB();
    // One item of a fixed forma de lançamento list: its text, its code and the columns it clears (null),
    // empties (""), sets, and sets on a new row only.
    struct ItemFormaLancamento {
        const char* texto;
        const char* codigo;
        std::vector<const char*> limpa;
        std::vector<const char*> esvazia;
        std::vector<std::pair<const char*, const char*>> define;
        std::vector<std::pair<const char*, const char*>> defineNova;
    };
    // The items of a fixed list by the list's name ("DBComboBox1", "dbFormaLancamentoReal", ...).
    static const std::vector<ItemFormaLancamento>& ItensLista(const QString& lista);
    // The DOC page's kind, purposes (the row's, or the title's for the same holder) and account type; HSBC's.
    ui::DBRadioGroup* rgTipoDocTed;
    ui::DBRadioGroup* rgFinalidadeDoc;
    ui::DBRadioGroup* rgFinalidadeTitulo;
    ui::DBRadioGroup* rgTipoContaDoc;
    ui::DBRadioGroup* rgTipoContaHSBC;
    void CriaEscolhasDoc();
    // Old Bradesco: the credit page's document type, the balance-check time of the credit and DOC pages,
    // and the DDA page (favoured party, account type, document type, the barcode-detail panel).
    ui::Label* lblTipoDocumentoBradesco;
    ui::DBEdit* edtTipoDocumentoBradesco;
    QList<ui::Control*> HoraConsultaSaldo;
    ui::DBEdit* DBEdit115;
    ui::DBRadioGroup* cxDBRadioGroup10;
    ui::DBRadioGroup* rgTipoDocumentoDDA;
    ui::Panel* Panel14;
    void CriaPaginaDDA();
    void cxDBRadioGroup10Exit();
    void MostraPainelDDA();
    void rgTipoDocTedClick();
    void rgTipoDocTedExit();
    void rgFinalidadeDocExit();
    void DBComboBox1Change();
    void MostraPaginaBradesco(const QString& codigo);
    void DBComboBox2Change();
    void dbFormaLancamentoRealChange();
    void dbFormaLancamentoUnbChange();
    void dbFormaLancamentoCtbChange();
    void dbFormaLancamentoItauChange();
    void dbFormaLancamentoSantanderChange();
    void DBCBFormaLancamentoBradescoChange();
    // The rule table of a lookup bank (41, 422, 637, 756): its families of codes and their sub-tabs.
    struct RegrasBanco;
    static const RegrasBanco& Regras(int banco);
    // Santander's remark of the title for the electronic payment, and HSBC's GPS payment-code controls.
    ui::Panel* pnlObservacao;
    ui::Memo* memObservacao;
    QList<ui::Control*> ControlesGpsHSBC;
    void MostraGpsHSBC(bool visivel);
    // The panels and period label a tax code shows on the tax sub-tab of the bank with that suffix.
    void MostraPaineisTributo(const QString& sufixo, const QString& codigo);
    // Santander's captions from the chosen forma, and its remark panel.
    void MostraFormaLancamentoSantander(const QString& codigo);
    // The favoured bank and account edits a forma uses; Itaú's payer and drawer of a shown favoured party.
    void HabilitaContaFavorecido(const QString& sufixo, const QString& codigo);
    void PagadorItau();
    // Itaú's payer and drawer of a bank slip, shown only for "30" and "31".
    ui::Panel* pnlPagadorItau;
    // The free-text barcode edits of the bank-slip sub-tabs with a fixed list (emptied on every show).
    QList<ui::Edit*> CodigosBarra;
    // The service types of Bradesco CNAB 240 and Unibanco, each enabled by the formas it serves.
    ui::DBRadioGroup* rgTipoServicoBradesco;
    ui::DBRadioGroup* rgTipoServicoUnb;
    // Itaú's service types ("90" and "98" never change), the bank-slip service types by bank suffix, and
    // Unibanco's clearing chamber ("DOC" 5, "TED" 7, "TED Especial" 8, the last only for "01").
    ui::DBRadioGroup* rgTipoServicoItau;
    std::map<QString, ui::DBRadioGroup*> TiposServicoBoleto;
    ui::DBRadioGroup* rgCamaraCompensacaoUnb;
    void HabilitaTiposServico(const QString& sufixo, const QString& codigo);
    ui::Panel* pnlFilialCtb;
    ui::Panel* pnlParcelaIpvaReal;
    void MostraExtrasBanco(const QString& sufixo, const QString& codigo);
    // The lookup banks: the sub-tab and controls of the row's code, for every row; a new row's fields.
    void MostraFormaLancamentoBanrisul();
    void MostraFormaLancamentoSafra();
    void MostraFormaLancamentoSofisa();
    void MostraFormaLancamentoSicoob();
    void PreparaNovaModalidadeBanrisul();
    void PreparaNovaModalidadeSafra();
    void PreparaNovaModalidadeSofisa();
    void PreparaNovaModalidadeSicoob();
    // A lookup list's choice: its text into the row, then the sub-tabs.
    void ListaBancoChange(ui::DBLookupComboBox* lista);
    void rgpBanrisulCamaraCompensacaoClick();
    void ckb_Banrisul_tipo_chave_pixClick();
    // A "Pagamento de FGTS" box changed: posted to the row at once.
    void PagamentoFGTSChange(ui::DBCheckBox* caixa);
    // A utility or tax bill barcode split into its typed-line blocks (11 digits and a check digit each),
    // its due date (null when it carries none) and its amount.
    struct TCodBarFEBRABAN {
        QString codigoBarra;
        QString linhaDigitavelBloco1;
        QString linhaDigitavelBloco2;
        QString linhaDigitavelBloco3;
        QString linhaDigitavelBloco4;
        QDateTime DataVencimento;
        double Valor = 0;
    };
    // The bank's default barcode layout (0 when none).
    int TipoCodBarPadrao(double banco);
    // A bank slip's 47-digit typed line as its 44-digit barcode; the caller validates the line.
    static void LinhaDigitavelParaCodBar(const QString& linha, QString& codBar);
    // Splits a bill barcode; a wrong length or check digit is told and the caller aborted.
    void DesmembraCodBarArrecadacao(const QString& codBar, TCodBarFEBRABAN& r);
    bool CodBarTemVencimento(const QString& codBar);
    // The bills sub-tab's fields for a barcode ("B") or typed line (any other kind) of the paying bank.
    void AjustaLeiauteContaTributo(const QString& tipo);
    // The bills sub-tab of each bank that has one: its layout choice, edits and clear buttons.
    struct ContaTributo {
        int banco;
        ui::RadioGroup* layout;
        ui::DBEdit* codBarra;
        ui::DBEdit* blocos[4];
        ui::DBEdit* vencimento;
        ui::DBEdit* valor;
        ui::SpeedButton* limpaCodBarra;
        ui::SpeedButton* limpaBlocos;
    };
    std::vector<ContaTributo> ContasTributo;
    const ContaTributo* ContaTributoDoBanco(int banco) const;
    void CodBarraContaTributoExit(const ContaTributo& c);
    void BlocoContaTributoExit(const ContaTributo& c, int bloco);
    void LimpaCodBarraContaTributo(const ContaTributo& c);
    void LimpaBlocosContaTributo(const ContaTributo& c);
    // The Bradesco CNAB 240 PIX key checked against its type when left (and before a "45" row is saved):
    // a refusal keeps the focus on the key.
    ui::DBRadioGroup* cxDBRG_tipo_chave_pix;
    ui::DBMemo* DBM_pix_qrcode;
    ui::DBRadioGroup* cxDBRG_tipo_conta;
    ui::DBRadioGroup* rgpBradescoTipoPagamentoPix;
    void DBM_chave_pixExit();
    // Itaú's PIX sub-tab: the key type and key of "45", the QR code of "47", the account type and the PIX
    // purpose (Itaú's service types). A key type the user changes empties the key.
    ui::DBRadioGroup* cxTipoChave;
    ui::DBMemo* memoChave;
    ui::DBMemo* memoQRCode;
    ui::DBRadioGroup* rgTipoConta;
    ui::DBRadioGroup* rgFinalidadePixItau;
    void CriaPixItau();
    void cxTipoChavePropertiesChange();
    // A PIX sub-tab's key type and key for "45", its QR code for "47".
    static void HabilitaPix(ui::DBRadioGroup* tipo, ui::DBMemo* chave, ui::DBMemo* qrcode, const QString& codigo);
    // Old Bradesco credit's favoured bank: its name, any error ignored.
    void DBEdit19Exit();
    // "Atualizar Fornecedor": the row's PIX key (PIX formas of 341, 237, 41, 637) or account into the supplier.
    void B_AtualizaCadFornClick();
    // Citibank's branch: its name beside the code.
    ui::Label* lblFilialCitiBank;
    void dbeFilialCitiBankExit();
    // Leaving the DOC page's balance-check time: a DOC/TED kind other than "C" or "D" becomes "C".
    void HoraConsultaSaldoDocExit();
    void CriaHandlersBanco();
    // The paying bank left: the supplier's default favoured bank, the bank's name and layout, its tab.
    void DBEdit2Exit();
    // A bank lookup: the chosen code into the edit's column, then the edit's exit (the header's lists only
    // the banks that send electronic payments).
    void PesquisaBanco(ui::DBEdit* edit, bool soRemessa, const std::function<void()>& saida);
    // The favoured bank of an account sub-tab left, by the rule of its tab.
    enum class RegraBancoCredito { B1, B2, B3, B4, B8 };
    void BancoCreditoExit(ui::DBEdit* edit, RegraBancoCredito regra);
    // The favoured bank and barcode layout of each bank-slip sub-tab, with their lookups and labels.
    struct FavorecidoBoleto {
        int banco;
        ui::DBEdit* banco_edit;
        ui::SpeedButton* banco_botao;
        ui::Label* banco_nome;
        ui::DBEdit* layout_edit;
        ui::SpeedButton* layout_botao;
        ui::Label* layout_nome;
    };
    std::vector<FavorecidoBoleto> FavorecidosBoleto;
    const FavorecidoBoleto* FavorecidoBoletoDe(const QString& edit) const;
    void CriaFavorecidosBoleto();
    // The favoured bank left: its name, and the bank's default layout when the bank changed.
    void BancoBoletoExit(const FavorecidoBoleto& f);
    // The layout left: a favoured bank is needed; the layout's description and the field grid.
    void TipoCodBarExit(const FavorecidoBoleto& f);
    void PesquisaTipoCodBar(const FavorecidoBoleto& f);
    // The reader's light on each bank-slip sub-tab, with its label, following the port's connection.
    QList<std::pair<ui::Panel*, ui::Label*>> LuzesLeitor;
    void ComLedChange(bool ligado);
    // The PIX key of a tab checked against its type when left, filtered while typed ("Telefone" gets "+55"),
    // its length set by the type; the favoured name forcing kind "F"; HSBC's tax number proposing 20.
    void ChavePixExit(ui::DBMemo* chave, ui::DBRadioGroup* tipo);
    void ChavePixKeyPress(ui::DBMemo* chave, ui::DBRadioGroup* tipo, QChar& key);
    static void TamanhoChavePix(ui::DBMemo* chave, ui::DBRadioGroup* tipo);
    void CriaHandlersPix();
    // The GPS payment code left: its id and description looked up (an unknown code told, both cleared);
    // HSBC's looks both up silently and keeps the old id when the code is unknown.
    void CodigoPagamentoExit();
    void DBEdit11Exit();
    // The GPS code lookup: by description, the chosen code into the row, then the edit's exit.
    void PesquisaCodigoPagamento(ui::DBEdit* edit, const std::function<void()>& saida);
    // A received barcode packet: into the barcode edit of the paying bank's tab, neither checked nor split.
    void ComDataPacketLeitorPacket(const QString& pacote);
    // The bank-slip barcode or typed line of each paying bank: its edit, its clear button and the formas
    // whose slips are checked when the edit is left.
    struct Boleto {
        int banco;
        bool cnab240;
        const char* edit;
        const char* limpa;
        const char* codigos;
        bool contido;  // the row's code is looked for inside the text
        bool exigeFavorecido;
    };
    static const std::vector<Boleto>& Boletos();
    const Boleto* BoletoDoBanco() const;
    ui::Edit* EditBoleto(const Boleto& b) const;
    void CriaCapturaBoleto();
    void BoletoExit(const Boleto& b);
    void BoletoKeyDown(const Boleto& b, int& key);
    // Splits the paying bank's bank-slip edit into the row by the slip's barcode layout.
    void SetarCodBarraBoleto();

  private:
    data::DataSource* modalidades_;
    data::Query* Linha() const { return MainTable; }
    void CriaAbas();
    ui::TabSheet* Aba(const char* nome, const char* texto);
    ui::TabSheet* SubAba(ui::TabSheet* banco, const char* nome, const char* texto);
    ui::RadioGroup* TipoLayout(ui::TabSheet* sub, const char* nome, int y);
    void Favorecido(ui::TabSheet* sub, const QString& sufixo, const char* edtBanco, const char* botao, int y,
                    ui::Control* paiNome = nullptr, const QString& nomePainel = QString());
    void CriaAbasListaBanco();
    void CriaPaineisTributo();
    void CriaTiposServico();
    void CriaContasTributo();
    void Tributo(ui::TabSheet* sub, const QString& sufixo);
    ui::DBLookupComboBox* ListaBanco(ui::TabSheet* aba, const char* nome);
    void MostraFormaLancamentoBanco(const RegrasBanco& r);
    void PreparaNovaModalidadeBanco(const RegrasBanco& r);
    void GradeBoleto(ui::TabSheet* sub, int y);
    ui::Edit* CodigoBarra(ui::TabSheet* sub, const QByteArray& nome);
    void PagadorItau(ui::TabSheet* sub);
    ui::RadioGroup* EscolhaLayoutDoBanco() const;
    // The chosen item of a fixed list applied to the row (its code and columns); nullptr when none.
    const ItemFormaLancamento* AplicaItemLista(ui::DBComboBox* lista);
    void ChaveDoFornecedor();
    void ListaFormaLancamento(ui::DBComboBox*& lista, ui::TabSheet* aba, const char* nome, void (TF_Titulo_Pagar_Detalhe_Modalidade::*mudou)());
};

extern TF_Titulo_Pagar_Detalhe_Modalidade* F_Titulo_Pagar_Detalhe_Modalidade;
