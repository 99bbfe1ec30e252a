#pragma once
// "Dados XML": brings one supplier document into the import of incoming invoices: an NF-e by its access key
// from the company's document-manager service, a CT-e from a file, or a CT-e found by its key among the
// files of a folder (moved to a backup folder after a successful import). It checks the document against
// the company and the register, picks the import screen of the document's layout version, hands the
// document over and shows the screen. The incoming-invoice register creates the one instance and
// releases it with itself; the dialog writes nothing to the database.

#include <QString>
#include <QStringList>
#include <QVariant>

#include "core/C_Single_Form5.h"
#include "incoming/xml/U_IdHTTPManager.h"
#include "incoming/xml/U_LeitorXML.h"
#include "platform/data/Query.h"

namespace ui {
class Label;
class Edit;
class RadioGroup;
class OpenDialog;
}  // namespace ui

class TF_Dados_XML_Novo : public TF_Single_Form5 {
    Q_OBJECT
  public:
    explicit TF_Dados_XML_Novo(ui::Component* owner = nullptr);
    ~TF_Dados_XML_Novo() override;
    QString ClassName() const override { return QStringLiteral("TF_Dados_XML_Novo"); }

    static constexpr const char* kChavePreferencias = "Software\\Corvana\\preferencias\\NotaEntradaImportacaoXML";

    ui::Label* lblTipoDocumento;
    ui::RadioGroup* RGPTIPO;
    ui::Label* lblTipoImportacao;
    ui::RadioGroup* RGTipoImportacao;
    ui::Label* lblComando;
    ui::Edit* edt_ChaveAcesso;
    ui::SpeedButton* b_arquivo;
    ui::SpeedButton* btnImportacaoPasta;
    ui::Label* lblChaveAcesso;
    ui::Edit* edtChaveAcesso;
    ui::Label* lblCaminhoBackup;
    ui::Edit* edtCaminhoBackup;
    ui::SpeedButton* btnCaminhoBackup;
    ui::SpeedButton* B_Importa;
    ui::MenuItem* Importar1;
    ui::OpenDialog* OpenDialog1;
    TIdHTTPManager IdHTTP1;
    data::Query Q_ParametrosEDoc;
    data::Query Q_ConsultaNota;
    data::Query Q_CNPJDestinatario;

    QVariant codEmpresa;
    QString ServerURL;
    QString delimitador;
    QString ambiente;
    bool vAtivaModoDesenvolvedor = false;
    QString CaminhoChaveAcesso;
    QString CaminhoChaveAcessoBackup;
    QString NomeArquivoImportado;
    QString XMLImportado;
    TDocumentoXML DocXMLCTe;
    QString CNPJDestinatario;

    // Prepares the dialog for a company and shows it; a configuration gap raises before it shows.
    void ImportaXML(const QVariant& CodigoEmpresa);
    void B_ImportaClick(ui::Component& sender);
    void Importar1Click(ui::Component& sender) { B_ImportaClick(sender); }
    QString retornaVersao(const QStringList& xml, const QString& resposta);
    // Creates the import screen of a CT-e for its version and hands the document over.
    void inicializaDePara(const QStringList& xml, const QString& especie);
    // Moves the file of the last folder import to the backup folder (bytes copied, then the source deleted).
    void moverXML();
    void salvarRegistro(const QString& valor, const QString& nome);
    QString carregarRegistro(const QString& nome);
    static QString retiraCaracteres(const QString& texto);

    void RGPTIPOClick(ui::Component& sender);
    void RGTipoImportacaoClick(ui::Component& sender);
    void b_arquivoClick(ui::Component& sender);
    void btnImportacaoPastaClick(ui::Component& sender);
    void btnCaminhoBackupClick(ui::Component& sender);
    void edt_ChaveAcessoExit(ui::Component& sender);
    void edtCaminhoBackupExit(ui::Component& sender);
    void EditKeyDown(ui::Control& sender, int& key, ui::TShiftState shift);
    void FormKeyDown(ui::Control& sender, int& key, ui::TShiftState shift);
    void FormShow(ui::Component& sender) override;

    // The import screen created for the current document (owned by the dialog until released).
    ui::Form* Tela() const { return tela_; }

  private:
    void AplicaTipoDocumento();
    void CriaTela(const QString& versao, const QString& especie, const QString& texto);
    void EntregaDocumento(const QString& texto, const QString& especie);
    QString ObtemDocumentoNFe(QString& chave);
    void VerificaRetornoManager(const QString& texto) const;
    bool ModoDesenvolvedorPermitido() const;
    void LiberaTela();

    QString versao_;
    QString cnpjEmpresa_;
    QString grupo_;
    ui::Form* tela_ = nullptr;
};

extern TF_Dados_XML_Novo* F_Dados_XML_Novo;
