#pragma once
// TF_CartaCorrecaoEletronica ("Carta de Correção Eletrônica "): the correction letters of one note
// when its company sends through the document-manager service. The list shows the letters; New opens
// the text entry, whose OK consults the note at the service, sends the letter, stores it and e-mails
// it to the recipient's invoicing addresses.

#include <QString>
#include <QTemporaryDir>
#include <memory>
#include <vector>

#include "core/C_EntryGrid5.h"
#include "edoc/factory/U_GerenciadorEDoc.h"
#include "platform/net/Http.h"
#include "platform/ui/Graphics.h"

namespace data {
class DataSource;
class Query;
}  // namespace data
namespace ui {
class DBGrid;
class Label;
class Panel;
}  // namespace ui

// One call of gerenciarCCE: the screen's class and the note.
struct ChamadaGerenciarCCE {
    QString classe;
    int id_nota_fiscal;
};
// The calls made since the last clearing (tests clear it).
std::vector<ChamadaGerenciarCCE>& ChamadasGerenciarCCE();

// The number of correction letters stored for the NF-e record.
std::int16_t QuantidadeCCeNota(int id_nota_fiscal);

// What the last send left, shared by both back ends while the library is loaded.
struct EstadoEnvioCCe {
    QString cStat;           // status code of the last send ("135" once stored)
    bool statusEmail = false;  // the recipient e-mail of the last send or re-send went out
    QString protocolo;
    QString situacao;
    QString motivo;
    // Why the recipient e-mail of the last send did not go (empty once it went).
    QString motivoEmail;
};
EstadoEnvioCCe& EstadoCCe();

// The letter's text as the service takes it: "ç" to "c", letters, digits, blanks and the kept
// punctuation stay, a carriage return becomes two blanks, anything else is dropped; trimmed.
QString removeCaracteresEnter(const QString& texto);

class TF_CartaCorrecaoEletronica : public TF_EntryGrid5, public IImplementsCCe {
    Q_OBJECT
  public:
    explicit TF_CartaCorrecaoEletronica(ui::Component* owner = nullptr,
                                        const QString& name = QStringLiteral("F_CartaCorrecaoEletronica"));
    ~TF_CartaCorrecaoEletronica() override;
    QString ClassName() const override { return QStringLiteral("TF_CartaCorrecaoEletronica"); }

    data::Query* Q_NFe;
    data::Query* Q_buscaEvento;
    data::Query* Q_DadosEmail;
    data::Query* Q_Parametros;
    data::Query* Q_UsuarioPreferencias;
    data::DataSource* DsNFe;
    ui::Panel* pnlNota;
    ui::Label* lblCodigoEntidade;
    ui::Label* lblDataSaidaEntrada;
    ui::DBGrid* DBGrid1;
    ui::MenuItem* ReenviarEmail1;
    ui::MenuItem* Preview1;

    std::int16_t idEvento = 1;
    QString ServerURL;
    QString Delimitador;
    // The custom request header the login travels in (never logged).
    QString CabecalhoCookie;
    net::HttpClient IdHTTP1;
    // Wait for a reply of the service (the client's own read time-out).
    int TempoLimiteMs = 60000;

    void gerenciarCCE(int id_nota_fiscal, std::int16_t& qtdeCCe) override;
    void enviarCCE(ui::Component* Sender) override;
    void enviarCCE(double, QString&, bool&) override {}
    void EnviarXMLCCeDestinatario(bool reenviandoEmail) override;
    void SetParametroMensageiro(const QString&) override {}
    QString getcStat() const { return EstadoCCe().cStat; }
    bool getcStatusEmail() const { return EstadoCCe().statusEmail; }

    void FormCreate(ui::Component& sender) override;
    void FormShow(ui::Component& sender) override;
    void FormDestroy(ui::Component& sender) override;
    virtual void B_NovoClick(ui::Component& sender);
    void B_Pesquisa_PrincipalClick(ui::Component& sender);
    void B_FiltroClick(ui::Component& sender) override;
    void B_PrintClick(ui::Component& sender) override;
    void Atualiza_Tela();

    // Reads a field of a reply: the text before the next delimiter, removed with it.
    QString LeCampo(QString& retorno) const;
    // An "EXCEPTION" reply raises the service's message.
    void validaException(const QString& retorno) const;
    // Reads a consult ("C") or send ("T") reply into the send state.
    void validaRetorno(QString retorno, const QString& tipo);
    void exibirLog(const QString& texto, ui::TColor cor = ui::clBlack);
    // The service's address and login for the note's company.
    void setarParametrosCookie();
    // A request to the service with the login (GET, or POST of a form body); the reply's text.
    QString Envia(const QByteArray& metodo, const QString& url, const QByteArray& corpo = {});
    // The letter's PDF as the service serves it, in a folder of this screen's own: only an http(s)
    // address is fetched and only a file that starts with "%PDF-" is kept. The file's path.
    QString BaixaPdfCCe();

  protected:
    // For a back end deriving from this screen: its constructor runs Create() once it is built.
    struct SemCriar {};
    TF_CartaCorrecaoEletronica(ui::Component* owner, const QString& name, SemCriar);

    // What a back end does its own way in the send: the note's situation at the back end (a note that is
    // not authorised stops the send with the reason), the letter's transmission with its reply read into
    // the send state (failures there store nothing), the situation text of an accepted letter, and
    // whether the whole reply goes to the log after the commit.
    virtual void consultarSituacaoNFe();
    virtual QString transmitirCCe(const QString& textoDigitado);
    virtual QString SituacaoAutorizada() const { return QStringLiteral("AUTORIZADA"); }
    virtual bool LogaRetornoEnvio() const { return true; }
    // The XML stored with the next letter (the service keeps its own: none here).
    QString xmlCarta_;
    // The authority's registration moment of the letter just sent (dhRegEvento, as answered); empty when
    // the answer carried none.
    QString dhRegEventoCarta_;
    // The letter's event moment: now on the clock of the note's state, without offset (the offset goes
    // apart, as `fuso`).
    QString DataHoraEventoCarta() const;
    // The registration moment the letter's row keeps: the answer's dhRegEvento on the clock of the note's
    // state; now on that clock when the answer named none.
    QDateTime MomentoRegistroCarta() const;
    // A file of this screen's own temporary folder.
    QString ArquivoTemporario(const QString& nome);
    // The last e-mail's date and user on the current letter, applied at once; the list back on it.
    void CarimbaUltimoEmail();
    QString MensagemDoErro(const std::exception& e) const;

  private:
    void consultarNFeManagerEdoc();
    net::HttpHeaders Cabecalhos() const;
    std::int16_t QuantidadeCartas();
    void setaLabelsNotaEntradaSaida();
    std::unique_ptr<data::Query> qNFe_, qBuscaEvento_, qDadosEmail_, qParametros_, qUsuarioPreferencias_;
    std::unique_ptr<data::DataSource> dsNFe_;
    std::unique_ptr<QTemporaryDir> pastaTemporaria_;
};

extern TF_CartaCorrecaoEletronica* F_CartaCorrecaoEletronica;
