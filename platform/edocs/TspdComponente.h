#pragma once
// What the three fiscal-document components (NF-e, CT-e, MDF-e) share: the set-up the factory gives
// them (configuration file, issuer CNPJ and state, certificate), the environment and emission mode the
// back-end screen switches, the service status asked of the tax authority and the certificate's expiry.
//
// The tax authority is reached through its published SOAP 1.2 web services over TLS, the company's A1
// certificate presented as the client certificate (ServicosSefaz.h: the services and the sections of
// their addresses by authority and environment). Section [SEFAZ] of the configuration file holds key
// "Ambiente" ("1" production, "2" homologation), which overrides the design-time environment,
// "TempoLimite" (milliseconds a call may take, default 60000) and "AutoridadesConfiaveis" (a PEM file
// of roots trusted besides the system's store). Each call of the authority is recorded (operation and
// arguments) for tests. Every failure raises EspdNFe with the component's text; none of them repeats
// the certificate password.

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include "platform/rtl/Exceptions.h"

namespace edocs {

class EspdNFe : public rtl::Exception {
  public:
    using Exception::Exception;
    QString ClassName() const override { return QStringLiteral("EspdNFe"); }
};

enum TAmbiente { akProducao, akHomologacao };

// Emission modes; each component accepts its own (NF-e: Normal, SVC-AN, SVC-RS, EPEC; CT-e: Normal,
// FS-DA, SVC-RS, SVC-SP, EPEC, NFF; MDF-e: Normal, Contingência).
enum TModoOperacao { moNormal, moSVCAN, moSVCRS, moSVCSP, moEPEC, moFSDA, moNFF, moContingencia };

// One call a component made, as the screens passed it.
struct TChamadaComponente {
    QString operacao;
    QStringList argumentos;
};

// How the mail client secures its SMTP connection.
enum TUseTLS { utNoTLSSupport, utUseImplicitTLS, utUseRequireTLS, utUseExplicitTLS };

// The mail settings the next send of a component uses (its EmailSettings).
struct TspdEmailSettings {
    QString ServidorSmtp;
    int Porta = 25;
    // The login is sent only when a user is set, whatever this says.
    bool Autenticacao = false;
    int TimeOut = 60000;
    int QtdeTentativas = 1;
    // Implicit or required TLS: the send fails rather than going out in clear.
    TUseTLS UseTLS = utNoTLSSupport;
    QString EmailRemetente;
    QString Usuario;
    QString Senha;  // handed to the mail client only, never recorded
    QString EmailDestinatario;
    QString CC;
    QString CCo;
    QString Assunto;
    QString Mensagem;
};

class TspdComponenteConfiguravel {
  public:
    TspdComponenteConfiguravel() = default;
    TspdComponenteConfiguravel(const TspdComponenteConfiguravel&) = delete;
    TspdComponenteConfiguravel& operator=(const TspdComponenteConfiguravel&) = delete;
    virtual ~TspdComponenteConfiguravel() = default;

    bool DiagnosticMode = true;
    bool AtualizarArquivoServidores = true;
    QString CNPJ;
    QString UF;
    QString CaminhoCertificado;
    QString SenhaCertificado;
    TAmbiente Ambiente = akHomologacao;
    TModoOperacao ModoOperacao = moNormal;

    // Reads the configuration; a missing file raises.
    virtual void LoadConfig(const QString& arquivo);
    bool Configurado() const { return !arquivoConfig_.isEmpty(); }
    QString ArquivoConfig() const { return arquivoConfig_; }
    // The address of a published service for the issuer's state, the environment and the mode (or, when
    // named, of that authority in the environment), from the configuration; raises naming the section and
    // key when it has none.
    QString EnderecoServico(const QString& servicoPublicado, const QString& autorizador = QString()) const;

    // Expiry date and time of the PKCS#12 certificate at CaminhoCertificado opened with
    // SenhaCertificado; raises when the file is missing or does not open.
    QDateTime GetVencimentoCertificado();

    // The calls made so far, oldest first.
    const QList<TChamadaComponente>& Chamadas() const { return chamadas_; }
    void LimpaChamadas() { chamadas_.clear(); }

    // Time-out of the authority's calls ([SEFAZ] TempoLimite); tests lower it.
    int TempoLimiteMs = 60000;

    TspdEmailSettings EmailSettings;

    // A distribution document's docZip content (base64 of a gzip stream) as its XML text; a content that
    // is not such raises.
    QString DescompactarXMLZip(const QString& aDocZip);

  protected:
    // Short name of the document kind in the authority's paths: "nfe", "cte", "mdfe".
    virtual QString TipoDocumento() const = 0;
    // Endpoint of the mode currently set ("normal", "svc-an", "svc-rs", "svc-sp", "epec",
    // "contingencia").
    QString EndpointModo() const;
    void Registra(const QString& operacao, const QStringList& argumentos = {});
    // Sends the message to the published service of the operation ("status", "lote", ...) in its SOAP
    // envelope, over TLS with the certificate, and returns the message of the reply; no reply, a TLS
    // failure, a refused certificate, a time-out, an HTTP error or a SOAP fault raises. The authority is
    // the issuer's of the mode unless one is named (the registry of another state).
    QString ChamaSefaz(const QString& servico, const QString& corpo, const QString& autorizador = QString());
    // The status request of the current mode.
    QString PedeStatus(const QString& operacao);
    // One mail with EmailSettings and these files attached, through the installation's mail client;
    // a login only when a user is set. A failure raises EspdNFe with the client's text.
    void EnviaEmailAnexos(const QStringList& anexos);
    // A one-page PDF naming the document (the layout itself belongs to the report designer).
    static void GravaPdfDocumento(const QString& arquivoPdf, const QString& texto);
    // A printed document: its one-page PDF in the print output folder (the host's --print-to, else
    // CORVANA_PRINT_DIR) when one is set, named after the document and its key; without the folder
    // nothing is written.
    static void ImprimePdfDocumento(const QString& documento, const QString& chave,
                                    const QString& impressora);

  private:
    QString arquivoConfig_;
    QString autoridadesConfiaveis_;
    QList<TChamadaComponente> chamadas_;
};

// Writes a PKCS#12 file (self-signed key and certificate, subject cn) that opens with senha and
// expires at validade. For tests and the demo installation, which make the certificates they need.
void GeraCertificadoPkcs12(const QString& arquivo, const QString& senha, const QDateTime& validade,
                           const QString& cn = QStringLiteral("EMPRESA DEMONSTRACAO LTDA"));

// The PKCS#12 file at arquivo kept when it opens with senha, names cn and stays valid until renovarAntes at
// least; else made afresh as GeraCertificadoPkcs12 makes it (expiring at validade). The demo's stand-ins keep
// their certificates so across restarts: a program holding one still talks to them. True when kept.
bool MantemCertificadoPkcs12(const QString& arquivo, const QString& senha, const QDateTime& validade,
                             const QString& cn, const QDateTime& renovarAntes);

// The digits of a text (a CNPJ or key as typed, with its dots, bars and dashes).
QString Digitos(const QString& texto);

}  // namespace edocs
