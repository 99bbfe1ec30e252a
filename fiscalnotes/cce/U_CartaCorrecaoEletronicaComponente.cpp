/*
 * Sends, e-mails and prints correction letters through the NF-e component, as one back end of the
 * shared list screen. The constructor adapts two inherited queries before Create() runs, and
 * FormShow builds the component that the consult, the transmission, the e-mail and the print then
 * share. The consult and the transmission read the component's replies into EstadoCCe(), where the
 * entry form later finds the outcome, and leave the signed XML and the registration moment in
 * protected members of the base class. E-mail and print work from the XML stored on the current
 * row of MainTable, so the list must stand on the wanted letter.
 */
#include "fiscalnotes/cce/U_CartaCorrecaoEletronicaComponente.h"

#include <QFile>
#include <QFileInfo>

#include "core/C_Global_Form.h"
#include "core/U_Arquivos.h"
#include "core/U_DataModule_Library.h"
#include "core/U_VELDA.h"
#include "edoc/factory/U_GerenciadorEDoc.h"
#include "edoc/factory/U_RetornoManager.h"
#include "fiscalnotes/cce/U_CartaCorrecaoEletronicaDetalhe.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/edocs/TspdNFe.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"

TF_CartaCorrecaoEletronicaComponente* F_CartaCorrecaoEletronicaComponente = nullptr;

namespace {

const QString kCR = QStringLiteral("\r");

QString Texto(data::Dataset& d, const char* campo) {
    return d.FieldByName(QLatin1String(campo))->AsString();
}

// Truncating replaces an earlier file of the same name. The text goes out as UTF-8, and the file
// is closed on return, so a caller can hand the path on at once.
void GravaTexto(const QString& arquivo, const QString& texto) {
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw rtl::Exception(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(arquivo));
    f.write(texto.toUtf8());
}

}  // namespace

TF_CartaCorrecaoEletronicaComponente::TF_CartaCorrecaoEletronicaComponente(ui::Component* owner,
                                                                           const QString& name)
    : TF_CartaCorrecaoEletronica(owner, name, SemCriar{}) {
    // The note with the XML of its newest letter, which the print screen prints from.
    QString sql = Q_NFe->SQL().Text();
    // The match is on the literal text, line break and blanks included: if the base query's FROM
    // line changes, nothing is replaced and XML_CCE is missing from Q_NFe. The subquery picks the
    // highest SEQUENCIAL_EVENTO, so a note with letters 1, 2 and 3 gives the XML of letter 3, and
    // a note without letters gives null.
    sql.replace(QStringLiteral("\n  FROM VELDA_NFE.NOTA_FISCAL NF,"),
                QStringLiteral(",\n"
                               "       (SELECT C.XML FROM VELDA_NFE.NOTA_FISCAL_CCE C\n"
                               "         WHERE C.ID_NOTA_FISCAL = :id_nota_fiscal\n"
                               "           AND C.SEQUENCIAL_EVENTO = (SELECT MAX(C2.SEQUENCIAL_EVENTO)\n"
                               "                 FROM VELDA_NFE.NOTA_FISCAL_CCE C2\n"
                               "                WHERE C2.ID_NOTA_FISCAL = C.ID_NOTA_FISCAL)) XML_CCE\n"
                               "  FROM VELDA_NFE.NOTA_FISCAL NF,"));
    Q_NFe->SQL().SetText(sql);
    // The company's mail server beside each invoicing address of the recipient.
    Q_DadosEmail->SQL().SetText(QStringLiteral(
        "SELECT P.SERVIDOR_SMTP, P.EMAIL_REMETENTE, P.PORTA_SMTP, P.USUARIO_AUT_SMTP, P.SENHA_EMAIL, EE.*\n"
        "  FROM VELDA_NFE.PARAMETROS P, VELDA_VEN.ENTIDADE_EMAIL EE\n"
        " WHERE P.CODIGO_EMPRESA = :codigo_empresa\n"
        "   AND EE.ID_ENTIDADE = :id_entidade\n"
        "   AND EE.TIPO_MAIL = 'FA'\n"
        " ORDER BY EE.ID_ENTIDADE_EMAIL"));
    // Must stay last: virtual calls made while the base constructor runs would not reach this
    // class's overrides, and both queries need their final SQL first.
    Create();
}

// The global is cleared only while it still points here, so a newer screen that has taken it over
// keeps its pointer.
TF_CartaCorrecaoEletronicaComponente::~TF_CartaCorrecaoEletronicaComponente() {
    if (F_CartaCorrecaoEletronicaComponente == this) F_CartaCorrecaoEletronicaComponente = nullptr;
}

// Calls the grid's FormCreate directly, past the service screen's own, and registers this screen
// in a global of its own, which the entry form and the print screen look up. The entry form is
// created only when none exists and belongs to the application, so it outlives this screen.
void TF_CartaCorrecaoEletronicaComponente::FormCreate(ui::Component& sender) {
    TF_EntryGrid5::FormCreate(sender);
    F_CartaCorrecaoEletronicaComponente = this;
    if (!F_CartaCorrecaoEletronicaDetalhe)
        F_CartaCorrecaoEletronicaDetalhe =
            CriaForm<TF_CartaCorrecaoEletronicaDetalhe>(&ui::Application::Instance());
}

void TF_CartaCorrecaoEletronicaComponente::FormShow(ui::Component& sender) {
    TF_CartaCorrecaoEletronica::FormShow(sender);
    // Built after the base FormShow because the company comes from the row in Q_NFe. Showing the
    // screen again replaces the component and destroys the previous one.
    spdNFe.reset(CriaComponenteNFe(Q_NFe->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsInteger()));
}

void TF_CartaCorrecaoEletronicaComponente::B_NovoClick(ui::Component& sender) {
    TF_CartaCorrecaoEletronica::B_NovoClick(sender);
    // The newest letter's XML for the print screen.
    const int nota = MainTable->FieldByName(QStringLiteral("CODIGO"))->AsInteger();
    // XML_CCE is as old as the last opening of Q_NFe, so the query is opened again once the base
    // handler has returned.
    Q_NFe->Close();
    Q_NFe->ParamByName(QStringLiteral("id_nota_fiscal"))->SetAsInteger(nota);
    Q_NFe->Open();
}

// The result is compared with SituacaoAutorizada(), case included, so a change of wording in the
// database function would make authorised notes and accepted letters count as refused.
QString TF_CartaCorrecaoEletronicaComponente::DescricaoSituacao(const QString& letra) {
    data::Query q(&Data_Base());
    q.SQL().SetText(
        QStringLiteral("SELECT SUBSTR(VELDA_NFE.DESCRICAO_SITUACAO(:situacao), 1, 100) DESCRICAO FROM DUAL"));
    q.ParamByName(QStringLiteral("situacao"))->SetAsString(letra);
    q.Open();
    return q.FieldByName(QStringLiteral("DESCRICAO"))->AsString();
}

void TF_CartaCorrecaoEletronicaComponente::validaExceptionComponente(const QString& retorno) {
    if (retorno.contains(QLatin1String("EXCEPTION"))) throw rtl::Exception(retorno);
}

// Turns the component's reply into a verdict in steps: return code, situation letter, database
// text. The send goes on only when that text equals SituacaoAutorizada(); otherwise the reason,
// already logged and kept in the shared state, is raised.
void TF_CartaCorrecaoEletronicaComponente::consultarSituacaoNFe() {
    EstadoEnvioCCe& e = EstadoCCe();
    e.situacao.clear();
    e.motivo.clear();
    const QString atencao =
        QStringLiteral("Atenção! O Manager eDoc encontrou problemas com este documento! Verifique! ");
    QString retorno;
    try {
        retorno = spdNFe->ConsultarNF(Texto(*Q_NFe, "CHAVE_ACESSO"));
    } catch (const std::exception& erro) {
        throw rtl::Exception(atencao + kCR + MensagemDoErro(erro));
    }
    // Stands outside both try blocks, so the component's own message is raised without the warning
    // put before the other failures.
    validaExceptionComponente(retorno);
    TRetornoManager resultado;
    try {
        // The reply's situacao is a numeric code held as text, while the one in resultado is the
        // mapped letter; two records keep them apart. A code that is not a number raises in
        // StrToInt and gets the warning text.
        TRetornoManager lido;
        LeRetornoConsultaSituacao(retorno, lido);
        resultado.situacao = SituacaoPorCodigoRetorno(rtl::StrToInt(lido.situacao));
        resultado.descricaoSituacao = lido.descricaoSituacao;
    } catch (const std::exception& erro) {
        throw rtl::Exception(atencao + kCR + MensagemDoErro(erro));
    }
    e.motivo = resultado.descricaoSituacao;
    e.situacao = DescricaoSituacao(resultado.situacao);
    exibirLog(e.motivo);
    if (e.situacao != SituacaoAutorizada()) throw rtl::Exception(e.motivo);
}

// Sends the letter and records the outcome without raising on a refusal: an accepted letter leaves
// its protocol and registration moment, a refused one its return code and a red log line. The
// returned text is empty because this back end does not log the whole reply; the shared state
// carries the result.
QString TF_CartaCorrecaoEletronicaComponente::transmitirCCe(const QString& textoDigitado) {
    const QString correcao = removeCaracteresEnter(textoDigitado);
    const QString chave = Texto(*Q_NFe, "CHAVE_ACESSO");
    const QString retorno =
        spdNFe->EnviarCCe(chave, correcao, DataHoraEventoCarta(), Texto(*Q_NFe, "CODIGO_ORGAO_SEFAZ"),
                          QStringLiteral("0"), idEvento, Texto(*Q_NFe, "FUSO_HORARIO"));
    validaExceptionComponente(retorno);
    TRetornoManager r;
    LeRetornoEvento(retorno, r);
    EstadoEnvioCCe& e = EstadoCCe();
    e.situacao.clear();
    e.motivo.clear();
    e.situacao = DescricaoSituacao(SituacaoEventoPorCodigoRetorno(rtl::StrToInt(r.situacao)));
    e.motivo = r.descricaoRetorno;
    if (e.situacao != SituacaoAutorizada()) {
        // For a refusal the raw return code takes the place of the database's description.
        e.situacao = r.situacao;
        exibirLog(r.descricaoRetorno, ui::clRed);
    } else {
        exibirLog(r.descricaoRetorno, ui::clGreen);
        e.protocolo = r.protocolo;
        dhRegEventoCarta_ =
            RetornaValorEntreTags(retorno, QStringLiteral("<dhRegEvento"), QStringLiteral("</dhRegEvento>"));
    }
    // The signed event as the component leaves it for the recipient.
    QFile arquivo(spdNFe->DiretorioXmlDestinatario + chave + QStringLiteral("-cce.xml"));
    if (arquivo.exists() && arquivo.open(QIODevice::ReadOnly))
        xmlCarta_ = QString::fromUtf8(arquivo.readAll());
    return QString();
}

// The name comes from the access key alone, so letters of one note share it and each write
// replaces the one before.
QString TF_CartaCorrecaoEletronicaComponente::GravaXmlTemporario() {
    const QString arquivo = ArquivoTemporario(Texto(*MainTable, "CHAVE_ACESSO") + QStringLiteral(".xml"));
    GravaTexto(arquivo, Texto(*MainTable, "XML"));
    return arquivo;
}

// statusEmail is lowered first and raised only after the last address, so an exception on the way
// leaves it false. The XML and PDF attachments are made before the addresses are read.
void TF_CartaCorrecaoEletronicaComponente::EnviarXMLCCeDestinatario(bool reenviandoEmail) {
    EstadoCCe().statusEmail = false;
    const QString xml = Texto(*MainTable, "XML");
    const QString arquivoXml = GravaXmlTemporario();
    const QString arquivoPdf = ArquivoTemporario(Texto(*MainTable, "CHAVE_ACESSO") + QStringLiteral(".pdf"));
    spdNFe->ExportarCCe(xml, arquivoPdf);
    exibirLog(QStringLiteral("Carregando dados de email do Destinatário..."));
    Q_DadosEmail->Close();
    Q_DadosEmail->ParamByName(QStringLiteral("id_entidade"))
        ->SetAsInteger(Q_NFe->FieldByName(QStringLiteral("CODIGO_ENTIDADE"))->AsInteger());
    Q_DadosEmail->ParamByName(QStringLiteral("codigo_empresa"))
        ->SetAsInteger(Q_NFe->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsInteger());
    Q_DadosEmail->Open();
    const QString semEmail = QStringLiteral("Não Existe Emails Cadastrados para o Destinatário.");
    if (Q_DadosEmail->IsEmpty()) {
        // A re-send has nothing else to do, so a missing address is an error. After a new letter
        // it is only logged and kept as the reason, since the letter itself is already registered.
        if (reenviandoEmail) throw rtl::Exception(semEmail);
        exibirLog(semEmail, ui::clRed);
        EstadoCCe().motivoEmail = semEmail;
        return;
    }
    QString ultimo;
    // One message goes out per address, with the server columns repeated on each row. With three
    // addresses, three messages are sent and ultimo ends as the third, the one the closing text
    // names.
    for (Q_DadosEmail->First(); !Q_DadosEmail->Eof(); Q_DadosEmail->Next()) {
        ultimo = Texto(*Q_DadosEmail, "EMAIL");
        exibirLog(QStringLiteral("Configurando envio de email..."));
        exibirLog(QStringLiteral("Carregando parâmetros..."));
        edocs::TspdEmailSettings& s = spdNFe->EmailSettings;
        s.ServidorSmtp = Texto(*Q_DadosEmail, "SERVIDOR_SMTP");
        s.Porta = Q_DadosEmail->FieldByName(QStringLiteral("PORTA_SMTP"))->AsInteger();
        s.Autenticacao = true;
        s.TimeOut = 60000;
        s.QtdeTentativas = 2;
        s.UseTLS = edocs::utUseRequireTLS;
        s.EmailRemetente = Texto(*Q_DadosEmail, "EMAIL_REMETENTE");
        s.Usuario = Texto(*Q_DadosEmail, "USUARIO_AUT_SMTP");
        s.Senha = Texto(*Q_DadosEmail, "SENHA_EMAIL");
        s.EmailDestinatario = ultimo;
        // EmailSettings lives as long as the component, so copy addresses left from earlier use
        // are cleared before each message.
        s.CC.clear();
        s.CCo.clear();
        s.Assunto = QStringLiteral("Envio de Nota Fiscal Eletrônica");
        s.Mensagem = QStringLiteral("Segue em anexo o XML da Carta de Correção Eletrônica");
        spdNFe->EnviarNotaDestinatarioAnexos(arquivoPdf, arquivoXml, QString());
        exibirLog(QStringLiteral("Enviando email..."));
    }
    if (reenviandoEmail)
        ui::MessageDlg(
            QStringLiteral(
                "XML da Carta de Correção Eletrônica enviado com sucesso para o Destinatário da NFe!") +
                kCR + QStringLiteral("Enviada para: ") + ultimo,
            ui::mtInformation, {ui::mbOK});
    else
        exibirLog(QStringLiteral("    > XML enviado para ") + ultimo);
    EstadoCCe().statusEmail = true;
    CarimbaUltimoEmail();
}

void TF_CartaCorrecaoEletronicaComponente::B_FiltroClick(ui::Component&) {
    try {
        const QString xml = Texto(*MainTable, "XML");
        GravaXmlTemporario();
        spdNFe->ImprimirCCe(xml, QString());
        // This letter's own PDF: one an earlier e-mail left may be another letter of the note.
        const QString pdf = ArquivoTemporario(Texto(*MainTable, "CHAVE_ACESSO") + QStringLiteral(".pdf"));
        spdNFe->ExportarCCe(xml, pdf);
        AbreArquivo(pdf);
    } catch (const rtl::EAbort&) {
        // An abort is passed on unchanged; this handler has to come before the general one, which
        // would turn it into an error message.
        throw;
    } catch (const std::exception& e) {
        throw rtl::Exception(MensagemDoErro(e));
    }
}

void TF_CartaCorrecaoEletronicaComponente::B_PrintClick(ui::Component& sender) {
    B_FiltroClick(sender);
}
