#pragma once
// Stand-in of the tax authorities' web services as the fiscal components reach them: one server on
// 127.0.0.1 speaking the published SOAP 1.2 services over TLS (a client certificate required), a path
// per document kind, endpoint and published service, "/<nfe|cte|mdfe>/<endpoint>/<service>" (endpoints
// "normal", "svc-an", "svc-rs", "svc-sp", "epec", "contingencia": the authorities of Configuracao).
// A request that is not the service's SOAP 1.2 envelope with its action is refused (415). Here the
// service status ("status"): each endpoint answers its scripted code and reason (107 "Servico em
// Operacao" unless a test scripts another), or one of the failures a real authority gives: an HTTP
// error, a reply that is not XML, a reply carrying an exception text. The NF-e voiding ("inutilizacao")
// answers 102 with a protocol (the request's cUF, the time with its zone) unless a test scripts a refusal
// or a failure. The NF-e batch ("lote") answers 103 with a receipt number and keeps the batch's keys; the
// receipt ("recibo") answers 104 with one protNFe per key of the batch (each key's scripted result, 100
// "Autorizado o uso da NF-e" unless scripted) or the scripted code (105 "Lote em processamento", say);
// the situation consult ("situacao") answers the key's result (a cancelled note with its cancellation
// event 110111). The cancellation events ("evento", NF-e and CT-e) answer 135 with infEvento (the note
// is cancelled from then on) unless a test scripts a refusal or a failure. The NF-e correction letters
// ("evento" with tpEvento 110110) answer 135 with a protocol of their own unless a test scripts another
// code (128, 136, 573...) or a failure; the registered letters (135, 136) come back in the key's
// situation consult, each as a procEventoNFe (with the signed event it received), and the note stays as
// it was. Before any scripted answer
// an NF-e cancellation is checked against the stand-in's base (217 a note it does not hold as
// authorised, 218 one cancelled already, 501 one past the cancellation deadline when one is set) and a
// correction letter too (580 a note not authorised, 573 a sequence registered already, 594 one past the
// next of the key). The base holds the notes the stand-in authorised, those a test or the demo scripts
// (DefineNFe) and those with letters registered;
// the situation consult of a key outside it answers 217. A key it holds as authorised stays so whatever is
// sent for it later: the refusal of a later batch (204 for the same note sent again) is that batch's
// answer only. Each NF-e it authorises unscripted gets a protocol of its own (the next number after the
// last one it gave, from 135260000001234), and so does each NF-e cancellation it accepts unscripted (from
// 135260000007777) and each correction letter, each with the moment it was taken (below).
// Every answer is the stand-in's own: each unscripted authorisation (NF-e, CT-e, MDF-e), event (NF-e
// cancellation and letter, CT-e cancellation, MDF-e cancellation and closing) and voiding gets a protocol of
// its own and the instant it was taken on the stand-in's clock (the machine's unless DefineRelogio sets
// another), written in the offset of the issuer's state (the key's cUF: MS -04:00, SP -03:00, ...) whatever
// the machine's zone; the answers carry the document's own cUF. Before authorising it refuses, as the
// authority does: an issue moment after its receipt (703) or more than 30 days before it (228), an event
// moment after its registration (578), each beyond the clock tolerance (5 minutes unless set); an NF-e whose
// issuer CNPJ (207), recipient CNPJ (208) or recipient CPF (237) fails its check digits; an MDF-e without
// its traction vehicle or driver (215, naming the element), with a plate of neither the old (ABC1234) nor
// the Mercosul (ABC1D23) form outside an export load (646), or carrying an NF-e the authority does not hold
// as authorised (712). A refused document gets no protocol and is not held.
// The registry consultation ("cadastro", CadConsultaCadastro4) has a path per authority,
// "/nfe/<authority>/CadConsultaCadastro4" ("sp", "svrs", ...), and answers from the taxpayers the
// stand-in holds (AdicionaContribuinte), checking in order: a message that is not XML (243), the consCad
// schema (215, naming the element), a state the authority does not serve (265); then 111 with the one
// registration of the document in the state, 112 with several; else a CNPJ or CPF whose check digits
// fail (258, 263), or 259 / 261 / 264 (CNPJ, IE, CPF not registered in the state).
// The CT-e and MDF-e situation consults answer 217 for a key outside the base of each kind (the
// documents it authorised and those a test or the demo scripts).
// The synchronous CT-e and MDF-e sends come compressed (gzip in Base64); one that does not decompress is
// refused with 244 before anything else is read.
// Every request is kept for the tests.

#include <QDateTime>
#include <QString>
#include <QTemporaryDir>
#include <chrono>
#include <functional>
#include <memory>
#include <map>
#include <mutex>
#include <vector>

#include "platform/services/LocalServer.h"

namespace services {

struct CertificadoClienteTeste {
    QString arquivo;
    QString senha;
};

class SefazServer {
  public:
    // SoapFault and SemResposta (the reply never comes) are scripted per published service.
    enum class Falha { Nenhuma, Http500, XmlMalformado, Excecao, SoapFault, SemResposta };

    struct RespostaStatus {
        QString codigo = QStringLiteral("107");
        QString motivo = QStringLiteral("Servico em Operacao");
        Falha falha = Falha::Nenhuma;
    };

    struct RespostaInutilizacao {
        QString codigo = QStringLiteral("102");
        QString motivo = QStringLiteral("Inutilizacao de numero homologado");
        QString protocolo = QStringLiteral("135260000000001");  // left out of the reply when empty
        Falha falha = Falha::Nenhuma;
    };

    // One NF-e's result in a receipt or a situation consult.
    struct ResultadoNFe {
        QString codigo = QStringLiteral("100");
        QString motivo = QStringLiteral("Autorizado o uso da NF-e");
        QString protocolo = QStringLiteral("135260000001234");
        QString dhRecbto = QStringLiteral("2026-03-10T09:31:00-03:00");
    };
    // The answer to a cancellation event.
    struct RespostaEvento {
        QString codigo = QStringLiteral("135");
        QString motivo = QStringLiteral("Evento registrado e vinculado a NF-e");
        QString protocolo = QStringLiteral("135260000007777");
        QString dhRegEvento = QStringLiteral("2026-03-10T09:40:00-04:00");
        Falha falha = Falha::Nenhuma;
    };
    // The batch's and the receipt's answers: code and reason (103 / 104 normally), or a failure.
    struct RespostaLote {
        QString codigo = QStringLiteral("103");
        QString motivo = QStringLiteral("Lote recebido com sucesso");
        Falha falha = Falha::Nenhuma;
    };

    // A taxpayer of a state's register as the registry consultation answers it; empty optional fields
    // are left out of the reply (an empty xMun too).
    struct Contribuinte {
        QString IE;
        QString CNPJ;
        QString CPF;  // a natural person's, instead of the CNPJ
        QString UF;
        QString cSit = QStringLiteral("1");
        QString xNome;
        QString xFant;
        QString xRegApur;
        QString CNAE;
        QString xLgr;
        QString nro;
        QString xCpl;
        QString xBairro;
        QString cMun;
        QString xMun;
        QString CEP;
    };

    // The first check of the authority that refuses (empty code when none).
    struct Recusa {
        QString codigo;
        QString motivo;
        bool Recusado() const { return !codigo.isEmpty(); }
    };

    SefazServer();
    ~SefazServer();

    // The instant as the authority of the state of IBGE code `cUF` writes it, with that state's offset
    // (AC -05:00; RO, AM, RR, MT, MS -04:00; the others -03:00: Brazil keeps no summer time), whatever
    // the machine's zone: "2026-12-31T13:27:42-04:00".
    static QString MomentoNaUF(const QDateTime& instante, const QString& cUF);
    // The state's offset from UTC in seconds.
    static int FusoDaUF(const QString& cUF);
    // A moment as the authority reads it: with its offset, else (a layout whose moments carry none) on the
    // clock of the issuer's state `cUF`, whatever the machine's zone; invalid when it does not read.
    static QDateTime LeMomento(const QString& momento, const QString& cUF);
    // An issue moment against its receipt: 703 after it beyond the tolerance, 228 more than `atraso`
    // before it; a moment that does not read is left to the schema. One without offset is the issuer
    // state's time (`cUF`; the machine's zone when none is given).
    static constexpr std::chrono::hours kAtrasoEmissao{30 * 24};
    static Recusa VerificaEmissao(const QString& dhEmi, const QDateTime& recebimento,
                                  std::chrono::seconds tolerancia = std::chrono::minutes(5),
                                  std::chrono::hours atraso = kAtrasoEmissao, const QString& cUF = {});
    // An event moment against its registration: 578 after it beyond the tolerance.
    static Recusa VerificaMomentoEvento(const QString& dhEvento, const QDateTime& registro,
                                        std::chrono::seconds tolerancia = std::chrono::minutes(5),
                                        const QString& cUF = {});
    // Check digits of a CNPJ (14 digits) and of a CPF (11 digits); a number of one repeated digit fails.
    static bool CnpjValido(const QString& cnpj);
    static bool CpfValido(const QString& cpf);
    // The MDF-e's checks of its content: traction vehicle and driver (215), the plates (646), the NF-e it
    // carries (712 for a key `autorizada` says the authority does not hold authorised). `xml` is the
    // manifest as the component sends it or as XmlDoTx2MDFe gives a TX2's, fields under their TX2 names or
    // the layout's.
    static Recusa VerificaConteudoMDFe(const QString& xml, const std::function<bool(const QString&)>& autorizada);
    // One MDF-e's TX2 lines ("incluirX" ... "salvarX" blocks of name=value fields) as elements.
    static QString XmlDoTx2MDFe(const QString& tx2);

    // Starts on loopback over TLS, refusing a caller without a client certificate; once told so (before
    // Start), also one whose certificate is outside its dates, as a real authority does (the demo's
    // certificate-expiry screens talk to a stand-in that lets it in).
    void Start();
    void ExigeCertificadoValido() { exigeCertificadoValido_ = true; }
    // The TLS identity kept in that folder (before Start): "servidor.pem" and its key "servidor.key",
    // readable by its owner only, reused on every start while they match and stay valid for another day,
    // else made there afresh (valid for a year). A caller still trusting the root of an earlier run then
    // goes on talking to a restarted stand-in. Unset, an identity of the program's own, gone when it ends.
    void DefinePastaIdentidade(const QString& pasta) { pastaIdentidade_ = pasta; }
    void Stop();
    // Base address (https) of the stand-in's services.
    QString Url() const;
    // The stand-in's certificate, the root a caller trusts it by ([SEFAZ] AutoridadesConfiaveis).
    QString CertificadoAutoridade() const;
    // A company's A1 certificate (CNPJ 12345678000195) for the tests that only need one to get in;
    // valid once started.
    const CertificadoClienteTeste& CertificadoCliente() const;
    // The configuration text that points every published service of every authority and environment
    // at this stand-in, followed by section [SEFAZ] with the trusted root (a test may append further
    // [SEFAZ] keys to it).
    QString Configuracao() const;
    // From now on the published service ("NFeAutorizacao4", ...) fails this way before reading the
    // message: a SOAP fault, or no reply at all.
    void DefineFalhaServico(const QString& servico, Falha falha);

    // What the status service of one document kind and endpoint answers from now on.
    void DefineStatus(const QString& documento, const QString& endpoint, const RespostaStatus& resposta);

    // What the NF-e voiding answers from now on (every endpoint).
    void DefineInutilizacao(const RespostaInutilizacao& resposta);

    void DefineLote(const RespostaLote& resposta);
    // The receipt's answer; code "104" lists the batch's notes.
    void DefineRecibo(const RespostaLote& resposta);
    void DefineNFe(const QString& chave, const ResultadoNFe& resultado);
    // The situation consult of this key fails this way from now on (the receipt still lists it); a
    // malformed reply still carries the key's code, reason, protocol and key.
    void DefineFalhaConsulta(const QString& chave, Falha falha);
    // The cancellation events' answer from now on, as scripted (its protocol and moment for every one).
    void DefineEvento(const RespostaEvento& resposta);
    // The stand-in's clock: the receipt of every message, the moment of each unscripted authorisation,
    // event and voiding (dhRecbto, dhRegEvento, in the issuer state's offset), what the issue and event
    // moments are checked against and the cancellation deadline's end. Unset (an empty function), the
    // machine's clock; a test fixes it here to a moment of its own.
    void DefineRelogio(std::function<QDateTime()> relogio);
    // How far ahead of the stand-in's clock an issue or event moment may be (the clocks' skew) before it
    // is refused; 5 minutes unless set.
    void DefineToleranciaRelogio(std::chrono::seconds tolerancia);
    // Every protocol it hands out unscripted (authorisations, cancellations, letters) drawn from `proximo`
    // instead of its own series: stand-ins sharing one series, and one restarted on an installation whose
    // stored protocols it seeds past, never hand out a protocol twice. Unset, its own series as above.
    void DefineProtocolos(std::function<long long()> proximo);
    // The authority's cancellation deadline, from the note's authorisation to the event's moment; no
    // deadline until one is set.
    void DefinePrazoCancelamento(std::chrono::hours prazo);
    // What the next correction letters answer (an empty protocol: one made per accepted letter).
    void DefineCartaCorrecao(const RespostaEvento& resposta);
    // A letter already registered for the key (it shows in the situation consult).
    void AdicionaCartaCorrecao(const QString& chave, int sequencia, const RespostaEvento& resposta);
    void DefineEventoCTe(const RespostaEvento& resposta);
    // CT-e: the synchronous send ("envio") answers each CT-e with its key's result (100 "Autorizado o
    // uso do CT-e" with a protocol unless scripted), or the scripted failure; the situation consult
    // ("situacao") answers the key's result (101 with its cancellation event 110111), or the key's
    // scripted failure (DefineFalhaConsulta). The base holds the CT-e it authorised and those scripted
    // here; the consult of a key outside it answers 217 "Rejeição: CT-e não consta na base de dados da
    // SEFAZ" without protCTe.
    void DefineCTe(const QString& chave, const ResultadoNFe& resultado);
    void DefineFalhaEnvioCTe(Falha falha);

    // MDF-e: the synchronous send ("envio") answers each MDF-e with its key's result (100 "Autorizado o
    // uso do MDF-e" with a protocol unless scripted); the situation consult ("situacao") answers the
    // key's result with its accepted events (cancellation 110111, closing 110112); the events
    // ("evento") answer their scripted reply (135 unless scripted) and an accepted event changes the
    // key's result (101 after a cancellation, 132 after a closing). The base holds the MDF-e it
    // authorised, those scripted here and those with accepted events; the consult of a key outside it
    // answers 217 "Rejeição: MDF-e não consta na base de dados da SEFAZ" without protMDFe.
    void DefineMDFe(const QString& chave, const ResultadoNFe& resultado);
    void DefineFalhaEnvioMDFe(Falha falha);
    void DefineCancelamentoMDFe(const RespostaEvento& resposta);
    void DefineEncerramentoMDFe(const RespostaEvento& resposta);

    // A registration in the state's register, from now on.
    void AdicionaContribuinte(const Contribuinte& contribuinte);
    // The demo's taxpayers (the customers the demo's screens look up), as the demo loads them.
    static std::vector<Contribuinte> ContribuintesDemo();

    // Leaves key out of the receipt's list (a batch the authority has not finished).
    void OmiteNoRecibo(const QString& chave);

    // Every message so far, in the order received, as the service read it: path
    // "/<kind>/<endpoint>/<operation>" (operations "status", "lote", "recibo", "situacao", "evento",
    // "inutilizacao", "envio"), body the message inside the envelope, answer the message of the reply.
    std::vector<HttpExchange> Recebidas() const;
    // The requests as they came over the wire: path "/<kind>/<endpoint>/<published service>", the
    // headers, the whole envelope and the client certificate's subject.
    std::vector<HttpExchange> Envelopes() const;
    // Paths of the messages so far ("/nfe/normal/status", ...).
    std::vector<std::string> Caminhos() const;
    void LimpaRecebidas();

  private:
    void Atende(HttpExchange& exchange);
    void AtendeMensagem(HttpExchange& exchange);
    void AtendeNFe(HttpExchange& exchange, const QString& servico, const QString& corpo);
    void AtendeEvento(HttpExchange& exchange, const QString& documento, const QString& corpo);
    void AtendeCartaCorrecao(HttpExchange& exchange, const QString& corpo);
    void AtendeCTe(HttpExchange& exchange, const QString& servico, const QString& corpo);
    void AtendeMDFe(HttpExchange& exchange, const QString& servico, const QString& corpo);
    struct Sincrono;
    // The synchronous send ("envio") and the situation consult of a CT-e or MDF-e; mutex_ held.
    void AtendeSincrono(HttpExchange& exchange, const Sincrono& tipo, bool envio, const QString& chave);
    void AtendeCadastro(HttpExchange& exchange, const QString& autorizador, const QString& corpo);
    // The key's protNFe: the batch's own refusal when given, else the key's result; mutex_ held.
    QString ProtNFe(const QString& chave, const ResultadoNFe* recusaDoLote = nullptr) const;
    // The key's result as held: scripted, else as authorised here, else the default; mutex_ held.
    ResultadoNFe ResultadoDaChave(const QString& chave) const;
    // Whether this stand-in authorised the key (in a batch, cancelled since included); mutex_ held.
    bool AutorizadaAqui(const QString& chave) const;
    // The stand-in's current instant: its clock's, else the machine's; mutex_ held.
    QDateTime Agora() const;
    // That instant in the offset of the state `cUF`; mutex_ held.
    QString Momento(const QString& cUF) const;
    // The next protocol of the shared series, else of `propria`; mutex_ held.
    QString ProximoProtocolo(long long& propria);
    // The key's code in the base ("100" authorised, "101" cancelled, empty when not held) and the moment
    // of its authorisation; mutex_ held.
    QString SituacaoNaBase(const QString& chave, QDateTime* autorizacao) const;
    // The first of the authority's checks of one note it refuses (empty code when none); mutex_ held.
    ResultadoNFe VerificaNFe(const QString& chave, const QString& nota) const;

    LocalServer server_;
    mutable std::mutex mutex_;
    std::map<QString, RespostaStatus> status_;
    RespostaInutilizacao inutilizacao_;
    RespostaLote lote_;
    RespostaLote recibo_{QStringLiteral("104"), QStringLiteral("Lote processado")};
    std::map<QString, ResultadoNFe> nfes_;
    RespostaEvento evento_;
    bool eventoDefinido_ = false;  // the cancellations answer as DefineEvento scripted them
    std::function<QDateTime()> relogio_;
    std::chrono::seconds tolerancia_{std::chrono::minutes(5)};
    bool inutilizacaoDefinida_ = false;  // the voidings answer as DefineInutilizacao scripted them
    long long proximoProtocoloInutilizacao_ = 135260000000001LL;
    bool eventoCTeDefinido_ = false;
    bool cancelamentoMDFeDefinido_ = false;
    bool encerramentoMDFeDefinido_ = false;
    std::function<long long()> protocolos_;
    long long proximoProtocoloNFe_ = 135260000001234LL;
    long long proximoProtocoloEvento_ = 135260000007777LL;
    std::map<QString, ResultadoNFe> autorizacoes_;  // batch-authorised notes without a scripted result
    std::map<QString, std::map<QString, ResultadoNFe>> recusasDoLote_;  // by receipt, then key
    // The signed events it accepted, by "key|tpEvento|sequence", given back in the key's procEventoNFe.
    std::map<QString, QString> eventosRecebidos_;
    std::chrono::hours prazoCancelamento_{0};
    std::map<QString, QDateTime> momentosAutorizacao_;  // batch-authorised notes without a scripted result
    std::map<QString, Falha> falhasConsulta_;
    std::map<QString, RespostaEvento> cancelamentos_;  // accepted events by key
    RespostaEvento cartaCorrecao_{QStringLiteral("135"), QStringLiteral("Evento registrado e vinculado a NF-e"),
                                  QString()};
    std::map<QString, std::map<int, RespostaEvento>> cartas_;  // registered letters by key and sequence
    int proximaCarta_ = 1;
    RespostaEvento eventoCTe_{QStringLiteral("135"), QStringLiteral("Evento registrado e vinculado a CT-e")};
    std::map<QString, QStringList> recibos_;  // keys by receipt number
    QStringList omitidas_;
    std::map<QString, ResultadoNFe> ctes_;
    Falha falhaEnvioCTe_ = Falha::Nenhuma;
    std::map<QString, ResultadoNFe> mdfes_;
    Falha falhaEnvioMDFe_ = Falha::Nenhuma;
    RespostaEvento cancelamentoMDFe_{QStringLiteral("135"),
                                     QStringLiteral("Evento registrado e vinculado a MDF-e")};
    RespostaEvento encerramentoMDFe_{QStringLiteral("135"),
                                     QStringLiteral("Evento registrado e vinculado a MDF-e")};
    std::map<QString, std::map<QString, RespostaEvento>> eventosMDFe_;  // accepted events by key and type
    int proximoRecibo_ = 1;
    std::map<QString, Falha> falhasServico_;
    std::unique_ptr<QTemporaryDir> pasta_;  // the TLS identity's and the client certificate's files
    QString pastaIdentidade_;               // where the kept TLS identity lives, when one is kept
    CertificadoClienteTeste cliente_;
    bool exigeCertificadoValido_ = false;
    std::map<QString, ResultadoNFe> recusas_;  // notes the checks refused, by key
    // Authorised notes by issuer, model, series and number: key and protocol.
    std::map<QString, std::pair<QString, QString>> autorizadas_;
    std::vector<HttpExchange> mensagens_;
    std::vector<Contribuinte> contribuintes_;
};

}  // namespace services
