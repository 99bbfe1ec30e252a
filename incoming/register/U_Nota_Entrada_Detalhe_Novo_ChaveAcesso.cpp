// TF_Nota_Entrada_Detalhe_Novo: the access key of a new NF-e checked against the documents the tax
// authority addressed to the company: the XML store is asked first; when it does not know the key, the
// document manager is asked to fetch the latest documents and the store is asked again.

#include <QUrl>

#include "core/U_DataModule_Library.h"
#include "core/U_VELDA.h"
#include "incoming/register/IXQB.h"
#include "incoming/xml/U_IdHTTPManager.h"
#include "incoming/register/U_Nota_Entrada_Detalhe_Novo.h"
#include "incoming/register/U_Nota_Entrada_Novo.h"
#include "platform/data/Field.h"
#include "platform/net/Http.h"
#include "platform/rtl/Espera.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Application.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/StdCtrls.h"

namespace {

// Turns a typed access key into an icon, a label text and the state kept in ErroChaveAcessoSefaz.
// Leaving the key edit decides whether the panel shows and, for a changed key, starts the consult,
// which loads the connection parameters and queries by dates and key digits. An empty answer leads
// to a synchronization, which consults again when the reply carries code 137 or 138.
// SincronizaTecnoSpeed keeps the two methods from calling each other without end: 0 allows a
// synchronization, 1 makes the next empty answer final. CriaConsultaChaveAcesso must run first,
// because it creates the controls and the timer used by the rest.
data::Query& Nota() {
    return F_Nota_Entrada_Novo->Q_Nota_Entrada;
}

data::Field* Campo(const char* nome) {
    return Nota().FieldByName(QLatin1String(nome));
}

// The form pointer is tested before Nota() dereferences it, so the order of the two conditions
// matters. An open query without rows still counts as having a note.
bool TemNota() {
    return F_Nota_Entrada_Novo && Nota().Active();
}

// Restarts the key timer when the check ends, also after a failure.
struct ReiniciaTimer {
    // Not owned: the guard only switches the timer back on, so the timer has to outlive the scope
    // that declares the guard.
    ui::Timer* timer;
    ~ReiniciaTimer() { timer->SetEnabled(true); }
};

}  // namespace

// Creates the panel, its buttons, the label and the timer with this form as owner, wires the
// events and prepares the parameter query without opening it. The panel starts hidden and the
// timer stopped; ExibePainelConsultaSefaz turns them on when the note qualifies.
void TF_Nota_Entrada_Detalhe_Novo::CriaConsultaChaveAcesso() {
    PnConsultaChaveAcesso = new ui::Panel(this, QStringLiteral("PnConsultaChaveAcesso"), pnTopoEsquerdo);
    PnConsultaChaveAcesso->SetBounds(8, 202, 624, 18);
    auto botao = [this](const char* nome, const QString& legenda, const QString& dica, int x) {
        auto* b = new ui::SpeedButton(this, QLatin1String(nome), PnConsultaChaveAcesso);
        b->SetCaption(legenda);
        b->SetHint(dica);
        b->SetShowHint(true);
        b->SetBounds(x, 0, 24, 18);
        return b;
    };
    // Buttons are 24 wide and placed 26 apart, at 0, 26 and 52. The two result icons share
    // position 52, which is why the overlap is declared below.
    SBConsultaSEFAZ = botao("SBConsultaSEFAZ", QStringLiteral("?"), QStringLiteral("Consultar situação da Nota na SEFAZ."), 0);
    SBSinconizaSEFAZ = botao("SBSinconizaSEFAZ", QStringLiteral("S"), QStringLiteral("Sincronizar com SEFAZ."), 26);
    SBResultadoSefazOk = botao("SBResultadoSefazOk", QStringLiteral("OK"), QString(), 52);
    SBResultadoSefazErro = botao("SBResultadoSefazErro", QStringLiteral("X"), QString(), 52);
    SBResultadoSefazOk->SetFontColor(ui::clGreen);
    SBResultadoSefazErro->SetFontColor(ui::clRed);
    // Only one of the two result icons is ever shown.
    AllowOverlap(QStringLiteral("SBResultadoSefazOk"), QStringLiteral("SBResultadoSefazErro"));
    SBResultadoSefazOk->SetVisible(false);
    SBResultadoSefazErro->SetVisible(false);
    LblResultadoSefaz = new ui::Label(this, QStringLiteral("LblResultadoSefaz"), PnConsultaChaveAcesso);
    LblResultadoSefaz->SetAutoSize(false);
    LblResultadoSefaz->SetBounds(80, 1, 540, 16);
    LblResultadoSefaz->SetVisible(false);
    PnConsultaChaveAcesso->SetVisible(false);
    // The timer wipes the result label, so a message stays for up to six seconds after the timer
    // is started again.
    TimerSefaz = new ui::Timer(this, QStringLiteral("TimerSefaz"));
    TimerSefaz->SetInterval(6000);
    TimerSefaz->SetEnabled(false);
    TimerSefaz->OnTimer = [this](ui::Component& s) { TimerSefazTimer(s); };
    SBConsultaSEFAZ->OnClick = [this](ui::Component& s) { SBConsultaSEFAZClick(s); };
    SBSinconizaSEFAZ->OnClick = [this](ui::Component& s) { SBSinconizaSEFAZClick(s); };
    DBEdit_ChaveAcessoNFe->OnExit = [this](ui::Component& s) { DBEdit_ChaveAcessoNFeExit(s); };

    Q_ParametrosEDoc.SetDatabase(&Data_Base());
    Q_ParametrosEDoc.SetName(QStringLiteral("Q_ParametrosEDoc"));
    // The outer join keeps the parameter row of a company whose state has no row in ESTADO; only
    // FUSO_HORARIO is then null. The company is the one the database session returns, not the one
    // stored in the note.
    Q_ParametrosEDoc.SQL().SetText(QStringLiteral(
        "SELECT P.XML_USUARIO, P.XML_HOST, P.XML_PORTA, P.XML_GRUPO, P.XML_SENHA, P.EDOC_SERIE_SCAN,\n"
        "       P.EDOC_MOTIVOS_CONTINGENCIA, P.EDOC_DELIMITADOR, VELDA.SO_NUMERO(E.CGC) CNPJ,\n"
        "       P.IDENTIFICACAO_AMBIENTE_NFE, ES.FUSO_HORARIO\n"
        "  FROM VELDA_NFE.PARAMETROS P\n"
        "  JOIN VELDA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = P.CODIGO_EMPRESA\n"
        "  LEFT JOIN VELDA_MAT.ESTADO ES ON ES.UF = E.UF\n"
        " WHERE P.CODIGO_EMPRESA = VELDA.PKG_VELDA.GET_EMPRESA"));
}

// True only for a note of model 55 whose company has the option above zero. The model is tested
// first, so other documents cost no query; a company without a parameter row counts as not
// enabled.
bool TF_Nota_Entrada_Detalhe_Novo::ConsultaChaveSefazHabilitada() {
    if (!TemNota() || Campo("CODIGO_MODELO_DOCUMENTO")->AsString().trimmed() != QLatin1String("55")) return false;
    data::Query q(&Data_Base());
    q.SQL().SetText(QStringLiteral(
        "SELECT NVL(CONSULTA_CHAVE_ACESSO_SEFAZ, 0) CONSULTA FROM VELDA_MAT.NOTA_ENTRADA_PARAMETROS\n"
        " WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"));
    q.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetValue(Campo("CODIGO_EMPRESA")->Value());
    q.Open();
    return !q.IsEmpty() && q.FieldByName(QStringLiteral("CONSULTA"))->AsInteger() > 0;
}

// Resets the label, then decides the panel's visibility from the current note. The timer is
// stopped first and started only with the panel, so it does not tick for a note that shows none.
void TF_Nota_Entrada_Detalhe_Novo::ExibePainelConsultaSefaz() {
    LblResultadoSefaz->SetVisible(false);
    LblResultadoSefaz->SetCaption(QString());
    TimerSefaz->SetEnabled(false);
    // TemNota comes first because the later conditions read fields of the note. An imported note,
    // a disabled key edit or an auxT other than zero keeps the panel hidden.
    const bool exibe = TemNota() && ConsultaChaveSefazHabilitada() && DBEdit_ChaveAcessoNFe->Enabled() && auxT == 0 &&
                       Campo("IMPORTADA")->AsInteger() == 0;
    PnConsultaChaveAcesso->SetVisible(exibe);
    if (exibe) TimerSefaz->SetEnabled(true);
}

void TF_Nota_Entrada_Detalhe_Novo::DBEdit_ChaveAcessoNFeExit(ui::Component&) {
    if (!TemNota()) return;
    if (Campo("CHAVE_ACESSO_NFE")->AsString().trimmed().isEmpty() || Campo("IMPORTADA")->AsInteger() != 0) {
        // "N" stands for no error: an empty key and an imported note are not checked.
        // v_ChaveAcessoNfe is left alone here, so typing the last checked key back in starts no
        // new consult.
        ErroChaveAcessoSefaz = QStringLiteral("N");
        return;
    }
    SBConsultaSEFAZ->SetEnabled(true);
    SBSinconizaSEFAZ->SetEnabled(true);
    ExibePainelConsultaSefaz();
    const QString texto = Campo("CHAVE_ACESSO_NFE")->AsString();
    // Leaving the edit again with the same text does not repeat the consult. The comparison uses
    // the untrimmed text, the same value that is remembered below.
    if (PnConsultaChaveAcesso->Visible() && texto != v_ChaveAcessoNfe) {
        // Each changed key starts with its one automatic synchronization available.
        SincronizaTecnoSpeed = 0;
        ConsultaChaveAcessoSefaz();
    }
    // A check that failed is tried again when the edit is left again.
    v_ChaveAcessoNfe = texto;
}

namespace {
// Clears only what is displayed; ErroChaveAcessoSefaz keeps the last outcome until a consult or a
// synchronization sets it.
void LimpaResultado(TF_Nota_Entrada_Detalhe_Novo& t) {
    t.SBResultadoSefazOk->SetVisible(false);
    t.SBResultadoSefazErro->SetVisible(false);
    t.LblResultadoSefaz->SetCaption(QString());
    t.LblResultadoSefaz->SetVisible(false);
}
}  // namespace

// The two buttons run each other's action, as the screen always did: both end in a consult.
void TF_Nota_Entrada_Detalhe_Novo::SBConsultaSEFAZClick(ui::Component&) {
    LimpaResultado(*this);
    SincronizaDocumentosSefaz();
}

void TF_Nota_Entrada_Detalhe_Novo::SBSinconizaSEFAZClick(ui::Component&) {
    LimpaResultado(*this);
    ConsultaChaveAcessoSefaz();
}

// Removes an old message and gives the label its normal font colour back. The result icons and
// ErroChaveAcessoSefaz stay, so the outcome outlives its text.
void TF_Nota_Entrada_Detalhe_Novo::TimerSefazTimer(ui::Component&) {
    if (!LblResultadoSefaz->Visible()) return;
    LblResultadoSefaz->SetCaption(QString());
    LblResultadoSefaz->SetVisible(false);
    LblResultadoSefaz->SetFontColor(ui::clWindowText);
}

// Masks the password in texts that are about to be shown, both as typed and percent-encoded: for
// the password "a&b", "a&b" and "a%26b" both become "***". An empty password returns early,
// because replacing an empty string would insert asterisks between the characters.
QString TF_Nota_Entrada_Detalhe_Novo::SemSenha(const QString& texto) const {
    if (SenhaEDoc.isEmpty()) return texto;
    QString r = texto;
    r.replace(SenhaEDoc, QStringLiteral("***"));
    r.replace(QString::fromLatin1(QUrl::toPercentEncoding(SenhaEDoc)), QStringLiteral("***"));
    return r;
}

// Loads the parameters again on each call, so a change in the table takes effect without reopening
// the screen, and fills ServerURL, SenhaEDoc, DelimitadorEDoc and CookieEDoc. It throws when one
// of the six required values is empty, before any of these members is touched. The query is left
// open because the consult reads XML_GRUPO and CNPJ from it afterwards.
void TF_Nota_Entrada_Detalhe_Novo::PreparaConexaoEDoc() {
    Q_ParametrosEDoc.Close();
    Q_ParametrosEDoc.Open();
    auto texto = [this](const char* c) {
        // Without a parameter row each value reads as empty, so that case ends in the same
        // exception as an incomplete row.
        return Q_ParametrosEDoc.IsEmpty() ? QString() : Q_ParametrosEDoc.FieldByName(QLatin1String(c))->AsString();
    };
    if (texto("EDOC_DELIMITADOR").isEmpty()) {
        LblResultadoSefaz->SetColor(ui::clRed);
        LblResultadoSefaz->SetCaption(QStringLiteral("Atenção! Delimitador não configurado!"));
    } else {
        LblResultadoSefaz->SetColor(ui::clBtnFace);
        LblResultadoSefaz->SetCaption(QString());
    }
    bool completo = true;
    // The delimiter is required as well as the host data, since the reply codes are recognised by
    // the delimiter that follows them.
    for (const char* c : {"XML_HOST", "XML_PORTA", "XML_GRUPO", "XML_USUARIO", "XML_SENHA", "EDOC_DELIMITADOR"})
        completo = completo && !texto(c).isEmpty();
    if (!completo) throw rtl::Exception(QStringLiteral("Atenção! Host não configurado para CNPJ ") + texto("CNPJ"));
    ServerURL = MontaServerURL(texto("XML_HOST"), texto("XML_PORTA"));
    SenhaEDoc = texto("XML_SENHA");
    DelimitadorEDoc = texto("EDOC_DELIMITADOR");
    // The login travels in one cookie value of name=value pairs joined by "&" and closed by ";".
    // It contains the plain password, so it must not reach a message or a log.
    CookieEDoc = (QStringLiteral("ManagerAPIWeb=cnpj=") + texto("CNPJ") + QStringLiteral("&grupo=") + texto("XML_GRUPO") +
                  QStringLiteral("&usuario=") + texto("XML_USUARIO") + QStringLiteral("&senha=") + SenhaEDoc +
                  QLatin1Char(';'))
                     .toUtf8();
}

// Asks the store for the key and publishes the outcome. The first empty answer goes on to
// SincronizaDocumentosSefaz, which may call this method once more; that second call finds
// SincronizaTecnoSpeed at 1 and reports the note as not located.
void TF_Nota_Entrada_Detalhe_Novo::ConsultaChaveAcessoSefaz() {
    TimerSefaz->SetEnabled(false);
    // Declared before the early returns and the calls that can throw, so every way out starts the
    // timer again. A tick during the check could blank the label while it is in use.
    ReiniciaTimer reinicia{TimerSefaz};
    ui::ScreenCursorGuard ampulheta;
    if (!TemNota()) return;
    const QString chave = Campo("CHAVE_ACESSO_NFE")->AsString().trimmed();
    if (chave.isEmpty()) return;
    PreparaConexaoEDoc();
    const QString endereco = LeEnderecoXmlStore();
    if (endereco.isEmpty())
        throw rtl::Exception(QStringLiteral("Atenção! Endereço do armazém de XML não configurado "
                                            "(CORVANA_XMLSTORE_URL ou [XmlStore] Url do corvana.ini)!"));
    // From the emission to the entry date, or the 15 days up to the entry without an emission date.
    const QDate entrada = Campo("DATA_ENTRADA")->IsNull() ? QDate() : Campo("DATA_ENTRADA")->AsDateTime().date();
    // With entry on 20/05 and emission on 12/05 the range is 12/05 to 20/05; without an emission
    // date it is 05/05 to 20/05. Without an entry date both ends are invalid dates and are sent as
    // empty texts, even if the emission date is filled.
    const QDate inicio = !Campo("DATA_ENTRADA")->IsNull() && !Campo("DATA_EMISSAO")->IsNull()
                             ? Campo("DATA_EMISSAO")->AsDateTime().date()
                             : entrada.addDays(-15);
    const QString formato = QStringLiteral("dd/MM/yyyy");
    QString digitos;
    // The condition is built by concatenation, not with a parameter, so only digits may enter it:
    // "3524-01" is sent as '%352401%'.
    for (const QChar c : chave)
        if (c.isDigit()) digitos += c;
    const QString condicao = QStringLiteral("chave like '%") + digitos + QStringLiteral("%'");
    const QString grupo = Q_ParametrosEDoc.FieldByName(QStringLiteral("XML_GRUPO"))->AsString();
    const QString cnpj = Q_ParametrosEDoc.FieldByName(QStringLiteral("CNPJ"))->AsString();
    NFeStructArray notas;
    try {
        notas = GetIXQB(endereco)->ConsultaNotasDestinadas(grupo, cnpj, inicio.toString(formato),
                                                           entrada.toString(formato), 50, condicao);
    } catch (const net::ENetError& e) {
        // A network failure becomes an exception naming the address. Because it leaves the method,
        // DBEdit_ChaveAcessoNFeExit does not remember the key.
        throw rtl::Exception(QStringLiteral("Não foi possível consultar o armazém de XML em ") + endereco +
                             QStringLiteral(": ") + e.Message());
    }
    if (notas.empty()) {
        // The manager has already been asked, so an empty answer is final this time. The flag
        // returns to 0 before the dialog, which lets a later consult synchronize again.
        if (SincronizaTecnoSpeed == 1) {
            LblResultadoSefaz->SetVisible(true);
            LblResultadoSefaz->SetFontColor(ui::clRed);
            LblResultadoSefaz->SetCaption(QStringLiteral("Nota não localizada na SEFAZ! Tente a opção Sincronizar!"));
            SBResultadoSefazErro->SetVisible(true);
            SBResultadoSefazOk->SetVisible(false);
            ErroChaveAcessoSefaz = QStringLiteral("NÃO LOCALIZADA");
            SincronizaTecnoSpeed = 0;
            ui::MessageDlg(QStringLiteral("Nota não localizada na SEFAZ! Pode ser que existam Documentos que não foram "
                                          "sincronizados!\r\nPor favor, informe a Data de Entrada e Emissão da nota, "
                                          "verifique clicando no botão\r\n\"Sincronizar com SEFAZ\" e repita a "
                                          "operação! "),
                           ui::mtError, ui::MsgDlgButtons{ui::mbOK});
        } else {
            SincronizaDocumentosSefaz();
        }
        return;
    }
    for (const NFeStruct& n : notas) {
        // The filter finds the digits anywhere in a stored key, so a returned note counts only
        // when its whole trimmed key equals the typed one.
        if (n.chave.trimmed() != chave) continue;
        if (n.situacao != QLatin1String("AUTORIZADA")) {
            LblResultadoSefaz->SetVisible(true);
            LblResultadoSefaz->SetFontColor(ui::clRed);
            LblResultadoSefaz->SetCaption(QStringLiteral("Nota Cancelada na SEFAZ!"));
            SBResultadoSefazErro->SetVisible(true);
            SBResultadoSefazOk->SetVisible(false);
            // Holds the situation text exactly as the store returned it, while an authorised note
            // sets "N".
            ErroChaveAcessoSefaz = n.situacao;
            ui::MessageDlg(QStringLiteral("Não é permitido gravar essa Nota pois ela se encontra ") + n.situacao +
                               QStringLiteral(" na SEFAZ! Por favor, verifique!"),
                           ui::mtError, ui::MsgDlgButtons{ui::mbOK});
        } else {
            LblResultadoSefaz->SetVisible(false);
            SBResultadoSefazErro->SetVisible(false);
            SBResultadoSefazOk->SetVisible(true);
            ErroChaveAcessoSefaz = QStringLiteral("N");
        }
    }
}

// Posts one request to the document manager and acts on the code in its reply. Codes 138 and 137
// go on to a consult, which sets the final icon and state; 656 and other replies only show a
// message and leave the key as "NÃO LOCALIZADA".
void TF_Nota_Entrada_Detalhe_Novo::SincronizaDocumentosSefaz() {
    SBResultadoSefazOk->SetVisible(false);
    SBResultadoSefazErro->SetVisible(false);
    TimerSefaz->SetEnabled(false);
    ReiniciaTimer reinicia{TimerSefaz};
    LblResultadoSefaz->SetVisible(true);
    PreparaConexaoEDoc();
    // Set before the request, so a network failure or an unexpected reply leaves the key marked as
    // not located. Only a later consult changes that.
    ErroChaveAcessoSefaz = QStringLiteral("NÃO LOCALIZADA");
    LblResultadoSefaz->SetFontColor(ui::clBlack);
    LblResultadoSefaz->SetCaption(QStringLiteral("Enviando solicitação a Sefaz...(esse processo demora um pouco)"));

    net::HttpRequest pedido;
    pedido.method = "POST";
    pedido.url = ServerURL + QStringLiteral("/ManagerAPIWeb/nfe/envia");
    pedido.headers = {{QByteArray("Content-Type"), QByteArray("application/x-www-form-urlencoded")},
                      {QByteArray("Cookie"), CookieEDoc}};
    // The value is percent-encoded because it contains "=" itself; the body sent is
    // "arquivo=Documento%3Ddfe".
    pedido.body = "arquivo=" + QUrl::toPercentEncoding(QStringLiteral("Documento=dfe"));
    QString resposta;
    try {
        resposta = net::HttpClient().Execute(pedido).Text();
    } catch (const net::ENetError& e) {
        // No reply: nothing is taken as the manager's answer.
        throw rtl::Exception(QStringLiteral("Não foi possível comunicar com o gerenciador de documentos em ") +
                             ServerURL + QStringLiteral(": ") + SemSenha(e.Message()));
    }
    // Set only after a reply arrived and before the consults below. If it were still 0, an empty
    // store would send the consult straight back here.
    SincronizaTecnoSpeed = 1;
    const QString d = DelimitadorEDoc;
    auto mostra = [this](ui::TColor cor, const QString& texto) {
        // The caption is emptied and held for a moment before the new text, so a message identical
        // to the previous one is still seen to change.
        LblResultadoSefaz->SetCaption(QString());
        rtl::Espera(300);
        LblResultadoSefaz->SetFontColor(cor);
        LblResultadoSefaz->SetCaption(texto);
    };
    // The code is searched together with its delimiter: with "|" as delimiter, "138|" matches
    // while a 138 followed by another character does not.
    if (resposta.contains(QStringLiteral("138") + d)) {
        mostra(ui::clRed, QStringLiteral("Existem mais documentos, por favor repita a operação."));
        ConsultaChaveAcessoSefaz();
    } else if (resposta.contains(QStringLiteral("137") + d)) {
        mostra(ui::clBlue, QStringLiteral("Sincronismo OK. Não existem mais documentos para sincronizar."));
        ConsultaChaveAcessoSefaz();
    } else if (resposta.contains(QStringLiteral("656") + d)) {
        mostra(ui::clRed, QStringLiteral("Consumo indevido, tente mais tarde."));
    } else {
        // An exception reply loses its class name prefix; any other reply has its delimiters
        // turned into line breaks, so with "|" the text "a|b" shows as two lines. The password is
        // masked last, on the final text.
        QString texto = resposta.contains(QLatin1String("EXCEPTION"))
                            ? QString(resposta).remove(QStringLiteral("EXCEPTION,EspdAPIWebAuthenticationException,"))
                            : QString(resposta).replace(d, QStringLiteral("\r\n"));
        mostra(ui::clRed, SemSenha(texto));
        SBResultadoSefazErro->SetVisible(true);
        SBResultadoSefazOk->SetVisible(false);
    }
}
