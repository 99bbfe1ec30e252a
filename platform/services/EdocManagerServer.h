#pragma once
// Stand-in of the document-manager service (ManagerAPIWeb) as far as the screens use it. Today: the
// taxpayer-register consultation GET /ManagerAPIWeb/nfe/conscad?grupo=&cnpj=&CNPJConsCad=&UF=, which
// wants the headers "encode: true", "cnpj" and "grupo" and basic authentication (401 otherwise), and
// answers the reply set up for the CNPJ consulted; a CNPJ without one gets the authority's 259
// ("not registered as a taxpayer in the state"). A reply can also be an error status, a body of the
// manager's exception, or no reply within any reasonable wait (for the callers' time-outs).
//
//   services::EdocManagerServer manager;
//   manager.SetCredenciais("edoc", "segredo");
//   manager.Responde("12345678000195", EdocManagerServer::RespostaCadastro("111", ..., {cadastro}));
//   manager.Start();                       // then point VELDA_NFE.PARAMETROS at Host()/Porta()
//   manager.Requisicoes();                 // what was asked, in order
//
// The ManagerAPIWeb calls of the e-Doc manager screen (every path but conscad) log in with the cookie
// "ManagerAPIWeb=cnpj=..&grupo=..&usuario=..&senha=..;" (SetLogin); a wrong login is answered with the
// manager's "EXCEPTION|..." line. The stand-in keeps one document table per kind ("nfe", "cte", ...):
// `consulta` answers the documents its Filtro selects (lote=, chave=, handle=, idintegracao=,
// cnpj=..+and+nrps=..+and+serie=..) with the fields of Campos in that order, separated by the delimiter,
// or "Nenhum registro encontrado"; `xml?ChaveNota=` the document's XML; `descarta` discards it; `status`
// and `modo` (Modo=, GetConfig, GETVENCIMENTOCERTIFICADO, ImprimirUnidadeTributada=) answer what was set
// up. Without a cookie, `nfe/xml?ChaveNota=..&encode=true&grupo=..&cnpj=..` (the supplier NF-e the XML
// import of incoming invoices fetches) and `nfe/imprime?ChaveNota=..&Url=1` sent with the "encode" header
// (its DANFE address) want the conscad headers and basic authentication instead (401 otherwise). Any path can be given a scripted reply instead (a body such as an EXCEPTION line, an HTTP status,
// or no reply at all).

#include <QDate>
#include <QDateTime>
#include <chrono>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/services/LocalServer.h"
#include "platform/rtl/Relogio.h"

class QTemporaryDir;

namespace edocs {
class TspdNFe;
}

namespace services {

class EdocManagerServer {
  public:
    static constexpr const char* kPathConsCad = "/ManagerAPIWeb/nfe/conscad";

    // One registration (infCad) of a register reply.
    struct Cadastro {
        QString IE, CNPJ, UF, cSit = QStringLiteral("1"), xNome, xFant, xRegApur, CNAE;
        bool comEndereco = true;
        QString xLgr, nro, xCpl, xBairro, cMun, xMun, CEP;
        bool semXMun = false;  // the reply leaves xMun out
    };

    // What a request was: the query and headers as received, the user of the basic authentication
    // and whether its password was the expected one (the password itself is not kept).
    struct Requisicao {
        std::string method;
        std::string path;
        std::string target;
        std::multimap<std::string, std::string> query;
        QString encode, cnpj, grupo;
        QString usuario;
        bool autenticado = false;
        bool senhaConfere = false;
        // ManagerAPIWeb calls: the cookie's login (its password only as matched or not) and the form
        // fields of a POST, decoded.
        QString cookieCnpj, cookieGrupo, cookieUsuario;
        bool cookieSenhaConfere = false;
        std::vector<std::pair<std::string, std::string>> formulario;
        // The body and its content type as received.
        std::string corpo, tipoCorpo;
        std::string Campo(const std::string& nome) const {
            for (const auto& [n, v] : formulario)
                if (n == nome) return v;
            return {};
        }
    };

    // One document of the manager's table. Fields are named as `Campos` names them (lower case):
    // nprotenvio, chave, cstat, xmotivo/motivo, situacao, envemail, email, dtcancelamento, dtautorizacao,
    // nnf/numero, serie, nprotcanc, xmldestinatario, handle, idintegracao, lote, cnpj, nrps, ...
    struct Documento {
        std::map<QString, QString> campos;
        bool descartado = false;
        QString Campo(const QString& nome) const;
    };

    EdocManagerServer();
    ~EdocManagerServer();

    void Start();
    // The port Start takes when it is free (the one the installation's parameters name), else any.
    void SetPortaPreferida(int porta);
    // The inbox folder whose NF-e files the XML by key answers (empty: PastaCaixaEntradaNFe()).
    void SetPastaCaixaEntrada(const QString& pasta);
    void Stop();
    QString BaseUrl() const;
    QString Host() const { return QStringLiteral("127.0.0.1"); }
    int Porta() const;

    void SetCredenciais(const QString& usuario, const QString& senha);
    // The reply body for a CNPJ consulted (digits).
    void Responde(const QString& cnpj, const QString& corpo);
    // An HTTP error status with a body.
    void RespondeStatus(const QString& cnpj, int status, const QString& corpo);
    // No reply until the server stops (the caller's time-out ends the wait).
    void NaoResponde(const QString& cnpj);

    // The ManagerAPIWeb login the cookie must carry (an empty CNPJ accepts every company's).
    void SetLogin(const QString& cnpj, const QString& grupo, const QString& usuario, const QString& senha);
    void SetDelimitador(const QString& delimitador);
    // A document of a kind ("nfe", "cte", "mdfe", "nfse", "nfce"); a document with the same key replaces it.
    // An event of a kind's event view ("nfe-eventos") given with its handle keeps the handles of the events
    // the manager registers later past it.
    void AdicionaDocumento(const QString& tipo, const Documento& documento);
    std::vector<Documento> Documentos(const QString& tipo) const;
    // Replies of status and modo.
    void SetStatus(const QString& tipo, const QString& resposta);
    void SetModoOperacao(const QString& tipo, const QString& modo);
    QString ModoOperacao(const QString& tipo) const;
    void SetVencimentoCertificado(const QString& tipo, const QString& resposta);
    // The "NumeroAutomatico" of the kind's configuration (GetConfig=1): "0" unless set.
    void SetNumeroAutomatico(const QString& tipo, bool automatico);
    // `envia` takes a TX2 batch (form field "arquivo"): each block's document enters the kind's table
    // with the batch number as its lote, AUTORIZADA 100 unless an outcome is scripted for its key (the
    // fields given replace the defaults; "lote" set to "" keeps it out of the batch's consult). Outcomes
    // scripted for one key are used one per send, in order; the last one stays. A key the table holds
    // authorised (cancelled or closed since) and for which nothing is scripted is authorised once: sent
    // again, it enters the batch as it is held, neither issued nor given a protocol again.
    void SetResultadoEnvio(const QString& chave, const std::map<QString, QString>& campos);
    // The company's A1 certificate (PKCS#12 file and password) the manager issues the NF-e with, and the
    // folder of the layout 4.00 schemas (empty: the installed ones). Set, each NF-e block of an `envia`
    // batch is converted into the layout by the fiscal component, signed with that certificate and
    // validated against nfe_v4.00.xsd, as the component back end does it; the authorised note's xml (and
    // xmldestinatario) is then its nfeProc, the signed NFe with the protNFe. A note the layout or the
    // schema refuses is sent to no one: it is kept REJEITADA (cstat 225) with the messages as its motive.
    // A certificate that does not open, has expired or is of another company refuses the whole batch
    // with an EXCEPTION line and keeps nothing. Unset, the documents are kept as their TX2 names them.
    void SetCertificadoNFe(const QString& arquivoPkcs12, const QString& senha, const QString& pastaEsquemas = {});
    // The certificate of one company (its CNPJ, digits only), as the manager keeps one per company it
    // issues for: a note whose emitter (CNPJ_C02) has its own is signed with it, any other with the
    // one SetCertificadoNFe gave; a note of a company with neither refuses its batch as a certificate
    // failure does.
    void AdicionaCertificadoNFe(const QString& cnpj, const QString& arquivoPkcs12, const QString& senha,
                                const QString& pastaEsquemas = {});
    // The demo installation's certificates: for each company (CNPJ, corporate name) an A1 certificate
    // made in `pasta` (the demo's data folder, outside the source tree) as "<CNPJ>.pfx", valid for a
    // year, its password generated at the first set-up and kept beside it in "<CNPJ>.senha", both readable
    // by their owner only and reused on the next start (the certificate made again only once it no longer
    // opens, names another company or expires within a day); each becomes that company's certificate here.
    void AdicionaCertificadosDemo(const QString& pasta, const std::vector<std::pair<QString, QString>>& empresas,
                                  const QString& pastaEsquemas = {});
    // The tax authority the manager transmits the NF-e it issues to: the fiscal component's configuration
    // text pointing at it (SefazServer::Configuracao()). Set (with a certificate), each NF-e converted and
    // signed is sent there and consulted by its receipt: the authority's protNFe (its protocol and moment)
    // makes the nfeProc kept; a note the authority refuses is kept REJEITADA (DENEGADA for a denial) with
    // the authority's code and reason, and one it does not answer is kept ENVIADA for a later resolve. A
    // note the authority holds as authorised already (a re-send of the same number) takes the protNFe it
    // answers. Unset, the manager authorises the notes itself.
    void SetAutoridadeNFe(const QString& configuracao);
    // The folder that stands for the manager's printer: `nfe/imprime` with Url=0 (ModoImpressao=Impressora)
    // writes the note's DANFE there, drawn from the nfeProc kept ("DANFE_<key>.pdf", "-2", ... when taken),
    // and answers "Impressão enviada para a impressora"; a key the manager does not keep, a note without its
    // authorised XML, or no folder to print to is answered with the manager's EXCEPTION line saying why, and
    // nothing is written. Unset: the print output folder of the process (CORVANA_PRINT_DIR).
    void SetPastaImpressao(const QString& pasta);
    // The NFC-e (kind "nfce") is issued the same way once a certificate is set: converted as model 65,
    // signed, given its infNFeSupl (QR code of version 2 and the key's address, made with this CSC and
    // its id, installation settings never written anywhere) and validated; its xml is the nfeProc. An
    // NFC-e sent without the CSC refuses its batch as a certificate failure does.
    void SetCSCNFCe(const QString& idCsc, const QString& csc);
    // `nfe/cancela` (ChaveNota, Justificativa) of an authorised NF-e: with the authority set
    // (SetAutoridadeNFe) and a certificate for the note's CNPJ, the cancellation event is built, signed and
    // sent there through the fiscal component; else the manager registers it itself. Accepted (135), the note
    // is kept CANCELADA with the event's protocol and moment (nprotcanc, dtcancelamento) and its
    // procEventoNFe (xmlcancdestinatario, the signed event the component kept, or the manager's unsigned
    // copy; a document given with its own xmlcancdestinatario, even an empty one, keeps it), the event is
    // listed by the event view (TspdVWEventos) and the answer is "protocol|135|reason". Refused (the
    // authority's code, 218 for a note cancelled already, 217 for one not authorised), the note stays as
    // it was and the answer is "|code|reason". A correction letter (`nfe/envia`, DOCUMENTO=CCE) without a
    // scripted answer goes the same way: with the authority it is signed and sent there, its signed
    // procEventoNFe kept as the letter (printed, listed by the event view), a refusal answered
    // "REJEITADA||code|reason"; without, the manager registers it itself.
    // `resolve` (form field chaveNota) settles a known document: AUTORIZADA 100 unless scripted here.
    void SetResultadoResolve(const QString& chave, const std::map<QString, QString>& campos);
    // A scripted reply for a path ("/ManagerAPIWeb/nfe/status"), replacing the table's answer.
    void RespondeCaminho(const QString& caminho, const QString& corpo);
    void RespondeCaminhoStatus(const QString& caminho, int status, const QString& corpo);
    void NaoRespondeCaminho(const QString& caminho);
    void LimpaRespostaCaminho(const QString& caminho);
    // Correction letters: `envia` with the form field DOCUMENTO=CCE answers, for the letter's key
    // (chavenota), the replies scripted here one per send, in order, the last one staying; unscripted
    // it registers the letter: "AUTORIZADA|<protocol>|Evento registrado e vinculado a NF-e". Each
    // letter sent is kept with its form fields and its `arquivo` as received (decoded once).
    void SetRespostaCCe(const QString& chave, const QStringList& respostas);
    std::vector<std::vector<std::pair<std::string, std::string>>> CartasCorrecao() const;
    // `consulta` with Visao=TspdVWEventos (Filtro=chavenota=) answers each event document on a line
    // followed by a line the caller skips.
    // `email` posts its lines encoded twice (DOCUMENTO=CCE...): the request's form fields are those
    // lines, decoded twice.
    // The address `imprime?...&url=1` answers for that key instead of the PDF it serves.
    void SetLinkImpressao(const QString& chave, const QString& link);

    // `nfe/envia` with the form field arquivo = "Documento=dfe" (the request for the documents addressed
    // to the company) answers these lines one per request, in order, the last one staying; unscripted
    // "137" + delimiter + "Nenhum documento localizado". A wrong login gets
    // "EXCEPTION,EspdAPIWebAuthenticationException,...".
    void SetRespostasDfe(const QStringList& respostas);

    std::vector<Requisicao> Requisicoes() const;
    void LimpaRequisicoes();

    // The register reply (retConsCad) with cStat, xMotivo and the registrations, texts escaped.
    static QString RespostaCadastro(const QString& cStat, const QString& xMotivo, const QString& uf,
                                    const QString& cnpj, const std::vector<Cadastro>& cadastros);
    // The manager's failure text as it writes it in a body.
    static QString RespostaExcecao(const QString& mensagem);
    // Replies for the demo installation's customers and the documents it keeps for the demo's notes, of
    // the day the installation was made (their keys of its month).
    void AdicionaDadosDemo(const QDate& dia = rtl::HojeNaMaquina());
    // The demo's authorised NF-e and NFC-e of AdicionaDadosDemo issued from their TX2 with the companies'
    // certificates (and the CSC) given, so that what the manager keeps for each is its signed nfeProc.
    void EmiteDocumentosDemo();
    // A supplier's NF-e 4.00 to company 1 of the demo, for the XML import of incoming invoices.
    static Documento DocumentoDemoImportacaoXML();

    // This instance plays a point of sale's SAT unit: `envia` takes a CF-e TX2 (its "IdIntegracao=" line)
    // and answers "protocol|key|06000|description" (or ResultadoSAT's status), `consultaoffline?
    // consulta=sat&filtro=idintegracao=N` answers "key||status||yyyy-mm-dd|hh:mm:ss|number|||description|"
    // or "Nenhum registro foi encontrado", `cancela` (chavenota) "protocol|07000|description" for an issued
    // CF-e, `imprime?ChaveNota=K&Url=1` the address of its PDF (Url=0: printed on the unit's printer). The cookie's login is kept with each request (Requisicoes).
    void SetSAT(bool sat);
    // The protocols the manager gives itself (NF-e, NFC-e and MDF-e authorisations and events, number
    // voidings) drawn from `proximo`, each its kind's three digits and the last twelve of the number,
    // instead of its own count: managers and authorities sharing one series, and a manager restarted on an
    // installation whose stored protocols it seeds past, never give one twice. Unset, its own count.
    void SetProtocolos(std::function<long long()> proximo);
    // The manager's clock, as the authority's (SefazServer::DefineRelogio): the moment of what it authorises
    // or registers itself, written in the issuer state's offset, and what it checks the issue moments of
    // the NF-e and MDF-e it answers itself against (703, 228, with this tolerance, 5 minutes unless set).
    // Unset, the machine's clock.
    void SetRelogio(std::function<QDateTime()> relogio);
    void SetToleranciaRelogio(std::chrono::seconds tolerancia);
    // The status and description the next CF-e sends get ("06000" unless set).
    void SetResultadoSAT(const QString& status, const QString& descricao);
    // The manager's own NFS-e table "TspdNFSe" kept in that SQLite file (created when missing), as other
    // programs reach it through the ODBC source "EdocNFSe"; its rows follow the NFS-e documents and are read
    // back before every NFS-e answer.
    void SetBancoNFSe(const QString& arquivo);
    // The PDF the manager links from `imprime?...&url=1` (served at /ManagerAPIWeb/pdf/<key>.pdf): an
    // NF-e's DANFE drawn from the XML kept with it (edocs::DanfeNFe; a note without an authorised XML is
    // answered 404 with the manager's EXCEPTION line saying why), an NFC-e its DANFE NFC-e drawn from the
    // kept XML (xml, or xmldestinatario; one that is not its authorised nfeProc is answered 404 with the
    // reason), an NF-e or NFC-e key the manager does not keep 404 with its "Documento não encontrado" line,
    // and this sample PDF for the other kinds (NFS-e, the SAT's CF-e).
    // `imprime?DOCUMENTO=CCE&...&url=1` links the print of the note's newest correction letter
    // (/ManagerAPIWeb/pdf/cce/<key>.pdf): the letter an `envia` registered, else the newest "Carta de
    // Correção" event kept for the key (its xmldestinatario the procEventoNFe). A note not authorised, or a
    // key without a letter, gets 404 with the reason.
    static QByteArray PdfExemplo();
    // The procEventoNFe of a correction letter the manager registered (unsigned: the manager's own copy).
    static QString XmlCartaRegistrada(const QString& chave, int sequencia, const QString& dhEvento,
                                      const QString& orgao, const QString& correcao, const QString& protocolo,
                                      const QString& dhRegEvento);
    // The DANFE of an NF-e document as PDF bytes, from its xmldestinatario (else its xml); raises the reason it
    // cannot be drawn. The process must have a GUI application (fonts).
    static QByteArray DanfeDoDocumento(const Documento& documento);

  private:
    struct Resposta {
        enum Tipo { Corpo, Status, Nenhuma } tipo = Corpo;
        int status = 200;
        QString corpo;
    };
    // A set-up reply: a body (with that content type when one is given), an HTTP status, or none.
    static void AplicaResposta(const Resposta& resposta, HttpExchange& exchange, const char* tipoCorpo = nullptr);
    QString ModoAtual(const QString& tipo) const;
    QString Linha(const QStringList& campos) const;
    QString NaoEncontrado(const QString& chave) const;
    Documento* DocumentoAtivo(const QString& tipo, const QString& chave);
    void Atende(HttpExchange& exchange);
    void AtendeManager(HttpExchange& exchange, Requisicao& r);
    QString RespostaConsulta(const QString& tipo, const HttpExchange& exchange) const;
    // The prints of the links (a DANFE NFC-e, a correction letter); false for any other document.
    bool AtendePdf(HttpExchange& exchange, const QString& caminho);
    // Keeps a letter the manager registered itself; gives its registration moment (dhRegEvento).
    QString RegistraCartaCorrecao(const HttpExchange& exchange, const QString& protocolo);
    // `nfe/cancela` of an NF-e; mutex held.
    QString RespostaCancelamentoNFe(const QString& tipo, const HttpExchange& exchange);
    // `nfe/envia` of a correction letter (DOCUMENTO=CCE) without a scripted answer: sent to the authority
    // (SetAutoridadeNFe), signed with the issuer's certificate, its signed procEventoNFe kept as the letter;
    // without an authority registered by the manager itself. Mutex held.
    QString RespostaCartaCorrecaoNFe(const HttpExchange& exchange);
    std::unique_ptr<edocs::TspdNFe> ComponenteAutoridade(const QString& chave, QTemporaryDir& pasta) const;
    // An event of a note for the event view (TspdVWEventos): kept apart from the notes of the kind.
    void RegistraEvento(const QString& tipo, const QString& chave, const QString& tipoEvento, const QString& protocolo,
                        const QString& dhRegEvento, const QString& motivo, const QString& xml);
    long long handlesEventos_ = 0;
    std::map<QString, QString> cartasRegistradas_;  // key -> the newest letter's procEventoNFe

    LocalServer server_;
    mutable std::mutex mutex_;
    QString pastaCaixa_;  // mutex_ held
    QString usuario_, senha_;
    std::map<QString, Resposta> respostas_;
    std::vector<Requisicao> requisicoes_;
    QString loginCnpj_, loginGrupo_, loginUsuario_, loginSenha_;
    QString delimitador_ = QStringLiteral("|");
    std::map<QString, std::vector<Documento>> documentos_;
    std::map<QString, QString> status_, modo_, vencimento_;
    std::map<QString, Resposta> respostasCaminho_;
    std::map<QString, QString> linksImpressao_;
    std::map<QString, bool> numeroAutomatico_;
    std::map<QString, std::vector<std::map<QString, QString>>> resultadoEnvio_;
    std::map<QString, std::map<QString, QString>> resultadoResolve_;
    std::map<QString, std::vector<QString>> respostasCCe_;
    std::vector<QString> respostasDfe_;
    std::vector<std::vector<std::pair<std::string, std::string>>> cartasCorrecao_;
    int protocolos_ = 0;
    std::function<long long()> serieProtocolos_;
    std::function<QDateTime()> relogio_;
    std::chrono::seconds tolerancia_{std::chrono::minutes(5)};
    // The manager's current instant (its clock's, else the machine's) and the same in the offset of the
    // key's state, "2026-12-31T13:27:42-04:00"; mutex_ held.
    QDateTime Agora() const;
    QString AgoraNaUF(const QString& chave) const;
    // The checks of the documents it answers itself, on their TX2 block: the issue moment, the numbers'
    // check digits (NF-e) and the manifest's content (MDF-e); empty code when it accepts. Mutex held.
    std::pair<QString, QString> RecusaPropria(const QString& tipo, const QString& tx2);
    // The next protocol of the kind `prefixo` ("135", "150", "950"); mutex_ held.
    QString Protocolo(const char* prefixo);
    bool sat_ = false;
    QString statusSAT_ = QStringLiteral("06000"), descricaoSAT_ = QStringLiteral("Emitido com sucesso");
    QString baseUrl_;
    void AtendeSAT(HttpExchange& exchange, const QString& operacao);
    QString RespostaEnvia(const QString& tipo, const QString& arquivo);
    QString RespostaEnviaLote(const QString& tipo, const QString& arquivo);
    // One NF-e block of a batch issued with the company's certificate (SetCertificadoNFe): the document's
    // fields as authorised or refused. A certificate failure raises.
    void EmiteNFe(const QString& tx2Nota, const QString& protocolo, Documento& documento) const;
    // The signed note sent to the authority (SetAutoridadeNFe) and its answer taken into the document.
    void TransmiteAutoridade(edocs::TspdNFe& componente, const QString& assinado, const QString& chave,
                             Documento& documento) const;
    // The TX2 of a demo note of the manager's lists and of the demo coupon, as their writers give them.
    static QString Tx2NotaDemo(const QString& chave, const QDate& dia);
    static QString Tx2CupomDemo(const QString& chave, const QDate& dia);
    struct CertificadoNFe {
        QString arquivo, senha, esquemas;
    };
    // By the company's CNPJ; "" for every company without its own.
    std::map<QString, CertificadoNFe> certificadosNFe_;
    // The TX2 of the demo's authorised notes and coupons, by key.
    std::map<QString, QString> tx2Demo_;
    QString idCscNFCe_, cscNFCe_;
    QString autoridadeNFe_;
    QString pastaImpressao_;
    bool pastaImpressaoDefinida_ = false;
    // `nfe/imprime` on the printer: the DANFE of the key's kept document (with `carta`, DOCUMENTO=CCE: the
    // print of the newest correction letter registered for it, "CCe_<key>.pdf") written into the print folder;
    // the manager's answer (its EXCEPTION line when it cannot). Mutex held.
    QString ImprimeNaImpressora(const QString& chave, bool carta = false);
    // `mdfe/imprime` on the printer: the DAMDFE of the key's kept manifest written into the print folder as
    // "DAMDFE_<key>.pdf"; the manager's answer (its EXCEPTION line when it cannot). Mutex held.
    QString ImprimeDamdfeNaImpressora(const QString& chave);
    // NFS-e: envia (RPS blocks, one handle each), resolve and descarta by handle, consulta; the table the
    // manager keeps in its own database file when one is set.
    QString RespostaNFSe(const QString& operacao, const HttpExchange& exchange, const Requisicao& r);
    void SincronizaBancoNFSe();
    void GravaBancoNFSe(const Documento& d);
    QString bancoNFSe_;
    int handles_ = 0;
};

}  // namespace services
