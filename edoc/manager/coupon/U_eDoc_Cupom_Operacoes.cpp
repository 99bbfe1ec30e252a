// TF_eDoc for a point-of-sale caller: cancel an authorised coupon (refused once the cash register was
// closed after the sale), discard its document in the manager, void a number range, print, reprint and
// preview the DANFE NFC-e, e-mail it and recover its XML.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include "core/C_Print_Form5.h"
#include "core/U_Arquivos.h"
#include "core/U_Utilitarios.h"
#include "core/U_VELDA.h"
#include "edoc/manager/U_eDoc.h"
#include "edoc/manager/coupon/U_eDoc_Cupom_Comum.h"
#include "platform/data/Database.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/RichEdit.h"

// Called by ImprimirNFe_NFCeManagerEdoc when FORMA_IMPRESSAO is "L", with the path of the PDF that
// baixaPdfCupom has just written. Assigning another callable redirects that print and leaves the
// download as it is.
std::function<bool(const QString&)> ImpressorArquivoCupom = [](const QString& arquivo) { return ImprimeArquivo(arquivo); };

namespace {

const QString kTracos = QStringLiteral("----------------------------------------");

// Field 1, field 2 and the rest of a delimited reply.
void LeRetornoDelimitado(const QString& texto, const QString& delimitador, QString& primeiro, QString& segundo,
                         QString& resto) {
    // An empty delimiter makes the whole text the first field. Missing fields come back as empty
    // strings, and delimiters beyond the second stay in the remainder: with "|", the text
    // "a|b|c|d" gives "a", "b" and "c|d".
    const QStringList partes = delimitador.isEmpty() ? QStringList{texto} : texto.split(delimitador);
    primeiro = partes.value(0);
    segundo = partes.value(1);
    resto = partes.size() > 2 ? partes.mid(2).join(delimitador) : QString();
}

}  // namespace

// The process id in the name keeps two running instances from writing over each other's files. The
// result ends in a slash because callers append the file name directly; it is empty when the
// folder could not be created.
QString TF_eDoc::GetNomeDiretorioTemp() {
    // A folder of this user alone under the temporary one.
    const QString pasta = QDir(QDir::tempPath()).filePath(QStringLiteral("corvana-edoc-") +
                                                          QString::number(qint64(QCoreApplication::applicationPid())));
    QDir().mkpath(pasta);
    // Applied on each call, so a folder left from an earlier call or process gets the same owner
    // permissions.
    QFile::setPermissions(pasta, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return QFileInfo::exists(pasta) ? pasta + QLatin1Char('/') : QString();
}

// Fetches the PDF behind a link the manager returned and gives back the local path, named after
// the access key. Each failure leaves as an exception, so a caller that gets a path can go
// straight on to open or print it.
QString TF_eDoc::baixaPdfCupom(const QString& link, const QString& chave) {
    const QString arquivo = GetNomeDiretorioTemp() + chave + QStringLiteral(".pdf");
    // A PDF from an earlier request for the same key is removed first; otherwise it would still be
    // there after a failed download and could be taken for the new one.
    QFile::remove(arquivo);
    const QString endereco = link.trimmed();
    // The link is the manager's raw reply, which can also be a message. Text without an http or
    // https prefix is not requested but put into the exception, so the user sees what the manager
    // answered.
    if (!endereco.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) &&
        !endereco.startsWith(QLatin1String("https://"), Qt::CaseInsensitive))
        throw rtl::Exception(QStringLiteral("Falha no Donwload do PDF: ") + endereco);
    net::HttpRequest r;
    r.url = endereco;
    r.timeoutMs = TempoLimiteManagerMs;
    // Connecting may take at most 15 seconds even when the overall limit is longer: a limit of
    // 60000 gives 15000 here, a limit of 5000 stays 5000.
    r.connectTimeoutMs = std::min(TempoLimiteManagerMs, 15000);
    const net::HttpResponse resposta = IdHTTP1.Execute(r);
    // A server can send an error page with a success status, so the body must also begin with the
    // PDF signature before anything is written to disk.
    if (resposta.status >= 400 || !resposta.body.startsWith("%PDF-"))
        throw rtl::Exception(QStringLiteral("Falha no Donwload do PDF: ") + endereco);
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly)) throw rtl::Exception(QStringLiteral("Falha no Donwload do PDF: ") + arquivo);
    f.write(resposta.body);
    // The file object goes out of scope on return, which flushes and closes the PDF before the
    // caller hands it to another program.
    return arquivo;
}

// Chooses how the document is printed from tipo, FORMA_IMPRESSAO and tipoImpressao, where "R"
// marks a reprint. The branches that download a PDF return its link, the others return the
// manager's reply. A blank key or a combination without a branch returns an empty string and
// prints nothing.
QString TF_eDoc::ImprimirNFe_NFCeManagerEdoc(const QString&, const QString& chave, const QString& tipoImpressao,
                                             TTipoEnvioNFCe tipo) {
    if (chave.trimmed().isEmpty()) return QString();
    try {
        // This branch looks at neither FORMA_IMPRESSAO nor tipoImpressao: it opens the PDF on the
        // desktop and leaves printing to the user.
        if (tipo == TeNFE) {
            const QString link = requisitaManager(QStringLiteral("/ManagerAPIWeb/nfe/imprime?chavenota=") +
                                                  CodificaURL(chave) + QStringLiteral("&url=1&ModoImpressao=PDF"));
            AbreArquivoNoDesktop(baixaPdfCupom(link, chave));
            return link;
        }
        // The parameters are read only while their query is open and has a row. Without them forma
        // stays empty, none of the branches below matches, and the method ends without a request.
        const QString forma = Q_ParametrosNFCe.Active() && !Q_ParametrosNFCe.IsEmpty()
                                  ? Q_ParametrosNFCe.FieldByName(QStringLiteral("FORMA_IMPRESSAO"))->AsString()
                                  : QString();
        // Here the manager prints by itself and no file is downloaded. With NFCE_IMPRESSORA empty,
        // the printer parameter is left out of the request altogether.
        if (forma == QLatin1String("E") && tipoImpressao == QLatin1String("R")) {
            const QString impressora = Q_ParametrosNFCe.FieldByName(QStringLiteral("NFCE_IMPRESSORA"))->AsString();
            return requisitaManager(QStringLiteral("/ManagerAPIWeb/nfce/imprime?ChaveNota=") + CodificaURL(chave) +
                                    QStringLiteral("&Url=0&ModoImpressao=impressora") +
                                    (impressora.isEmpty() ? QString() : QStringLiteral("&Impressora=") + CodificaURL(impressora)) +
                                    QStringLiteral("&quantidade=1&TextoLivre=SEGUNDA%20VIA"));
        }
        // The one form that also serves a first print: "R" merely adds the second-copy text to the
        // request, and any other value prints without it.
        if (forma == QLatin1String("L")) {
            const QString link = requisitaManager(
                QStringLiteral("/ManagerAPIWeb/nfce/imprime?chavenota=") + CodificaURL(chave) + QStringLiteral("&url=1") +
                (tipoImpressao == QLatin1String("R") ? QStringLiteral("&TextoLivre=SEGUNDA%20VIA") : QString()));
            ImpressorArquivoCupom(baixaPdfCupom(link, chave));
            return link;
        }
        if (forma == QLatin1String("P") && tipoImpressao == QLatin1String("R")) {
            return enviaFormularioManager(
                QStringLiteral("/ManagerAPIWeb/printmanager"),
                {{QStringLiteral("chave"), chave},
                 {QStringLiteral("Visao"), QStringLiteral("TspdNFCe")},
                 {QStringLiteral("sincronizadopm"), QStringLiteral("0")},
                 {QStringLiteral("cnpj"), Q_ParametrosNFCe.FieldByName(QStringLiteral("CNPJ"))->AsString()},
                 {QStringLiteral("grupo"), Q_ParametrosNFCe.FieldByName(QStringLiteral("EDOC_GRUPO"))->AsString()}});
        }
        return QString();
    } catch (const std::exception& e) {
        // Whatever standard exception occurred is rethrown as rtl::Exception with its text
        // unchanged, so callers have one type to handle.
        throw rtl::Exception(QString::fromUtf8(e.what()));
    }
}

// Passes "R", so the copy is requested as a reprint wherever the configured form makes that
// distinction. The memo is not written to.
QString TF_eDoc::ImprimirNFCe(const QString& chave, ui::RichEdit*) {
    return ImprimirNFe_NFCeManagerEdoc(QString(), chave, QStringLiteral("R"), teNFCE);
}

void TF_eDoc::PreviewNFCe(const QString& chave, ui::RichEdit* memo) {
    if (memo) {
        memo->Lines().Add(kTracos);
        memo->Lines().Add(QStringLiteral("  Gerando PDF..."));
    }
    // TeNFE selects the branch that opens the PDF on the desktop whatever print form is
    // configured; the "I" has no effect there.
    ImprimirNFe_NFCeManagerEdoc(QString(), chave, QStringLiteral("I"), TeNFE);
    if (memo) memo->Lines().Add(kTracos);
}

// Asks the manager to discard the document and logs the exchange against the coupon. It makes no
// change to the coupon's row itself, and the reply is logged only once it has passed
// validaException.
void TF_eDoc::DescartarNFCe(double id_cupom, const QString& chave, ui::RichEdit* memo, TTipoEnvioNFCe tipo) {
    auto log = [&](const QString& linha) { RegistrarLogNFCe(linha, memo, id_cupom); };
    log(kTracos);
    log(QStringLiteral("   Descartando ") + DocumentoCupom(tipo) + QStringLiteral("..."));
    const QString resposta = enviaFormularioManager(
        QStringLiteral("/ManagerAPIWeb/") + TipoCupomManager(tipo) + QStringLiteral("/descarta"),
        {{QStringLiteral("chaveNota"), chave}});
    // Only an error found in the reply gets this prefix. A failure of the request itself was
    // thrown before the try and reaches the caller with its own text.
    try {
        validaException(resposta);
    } catch (const std::exception& e) {
        throw rtl::Exception(QStringLiteral("Problemas ao descartar no Manager e-Doc! ") + QString::fromUtf8(e.what()));
    }
    log(QStringLiteral("   ") + resposta);
    validaException(resposta);
    log(kTracos);
}

// The frame of a cancellation: check the status, open a transaction, mark the coupon cancelled,
// then let cancelaNoDestino ask the destination. True commits; false rolls back and logs recusa,
// then returns normally; an exception rolls back and ends in EAbort. The local mark therefore
// lasts only if the destination confirmed.
void TF_eDoc::cancelaCupom(double id_cupom, const QString& justificativa, const QString& usuario, ui::RichEdit* memo,
                           const QString& documento, const QString& avisoNaoAutorizado,
                           const std::function<bool(const QString& chave, QString& recusa)>& cancelaNoDestino) {
    auto log = [&](const QString& linha) { RegistrarLogNFCe(linha, memo, id_cupom); };
    log(kTracos);
    log(QStringLiteral("Cancelando ") + documento + QStringLiteral("..."));
    Q_CancelamentoCupom.Close();
    Q_CancelamentoCupom.SetDatabase(&BancoCupom());
    Q_CancelamentoCupom.SQL().SetText(QString::fromUtf8(kSqlCancelamentoCupom));
    Q_CancelamentoCupom.ParamByName(QStringLiteral("ID_CUPOM"))->SetAsFloat(id_cupom);
    Q_CancelamentoCupom.Open();
    // Only status "A" goes further. Anything else ends with the warning and no exception, before a
    // transaction is started or a row changed.
    if (Q_CancelamentoCupom.FieldByName(QStringLiteral("SITUACAO"))->AsString() != QLatin1String("A")) {
        ui::MessageDlg(avisoNaoAutorizado, ui::mtWarning, {ui::mbOK});
    } else {
        data::Database& banco = BancoCupom();
        const TTransactionDesc transacao{};
        // A transaction that is already open is joined rather than nested, and it is still ended
        // below. Writes the caller made in it earlier are committed or rolled back together with
        // the cancellation.
        if (!banco.InTransaction()) IniciaTransacaoFD(banco, transacao);
        try {
            // Thrown inside the try so that this refusal takes the same path as other failures:
            // rollback, message box, red log line and EAbort.
            if (CaixaFechadoAposCupom(id_cupom)) throw rtl::Exception(QStringLiteral("Fechamento de caixa já realizado."));
            // Written before the destination is asked, so a database error here stops the
            // cancellation while the document is still untouched there.
            SetarCupomCancelado(fDataServidor().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")), justificativa, usuario,
                                id_cupom);
            QString recusa;
            if (cancelaNoDestino(Q_CancelamentoCupom.FieldByName(QStringLiteral("CHAVE_ACESSO"))->AsString(), recusa)) {
                logCupom(memo, id_cupom, ui::clGreen, QStringLiteral("   Evento Registrado e Vinculado a ") + documento + QStringLiteral("!"));
                if (banco.InTransaction()) ConfirmaTransacaoFD(banco, transacao);
            } else {
                logCupom(memo, id_cupom, ui::clRed, QStringLiteral("   ") + recusa);
                if (banco.InTransaction()) DesfazTransacaoFD(banco, transacao);
            }
        } catch (const std::exception& e) {
            const QString erro = QString::fromUtf8(e.what());
            // The cancellation failed: its writes go back before the box, so that no other till's save waits
            // for the clerk to read it.
            if (banco.InTransaction()) DesfazTransacaoFD(banco, transacao);
            ui::MessageDlg(QStringLiteral("Ocorreu um erro durante o cancelamento do Cupom! ") + erro,
                           ui::mtError, {ui::mbOK});
            logCupom(memo, id_cupom, ui::clRed, QStringLiteral("   ") + erro);
            logCupom(memo, id_cupom, ui::clBlack, kTracos);
            // The user has already seen the message, so the caller gets the quiet abort exception:
            // it stops the caller's work without calling for a second message.
            throw rtl::EAbort();
        }
    }
    logCupom(memo, id_cupom, ui::clBlack, kTracos);
}

// Supplies cancelaCupom with the manager's part. The lambda runs inside that method's open
// transaction, so an exception from the request, from validaException or from the status query
// undoes the local cancellation as well.
void TF_eDoc::CancelarNFCe(double id_cupom, const QString&, const QString& justificativa, ui::RichEdit* memo,
                           const QString& usuario, TTipoEnvioNFCe tipo) {
    cancelaCupom(
        id_cupom, justificativa, usuario, memo, DocumentoCupom(tipo),
        QStringLiteral("Atenção! Somente é permitido cancelar uma nota fiscal de consumidor eletrônica na situação "
                       "\"Autorizada\"!"),
        [&](const QString& chave, QString& recusa) {
            const QString resposta = enviaFormularioManager(
                QStringLiteral("/ManagerAPIWeb/") + TipoCupomManager(tipo) + QStringLiteral("/cancela"),
                {{QStringLiteral("ChaveNota"), chave},
                 {QStringLiteral("Justificativa"), justificativa},
                 {QStringLiteral("CNPJ"), Q_ParametrosNFCe.FieldByName(QStringLiteral("CNPJ"))->AsString()},
                 {QStringLiteral("Grupo"), Q_ParametrosNFCe.FieldByName(QStringLiteral("EDOC_GRUPO"))->AsString()}});
            validaException(resposta);
            TRetornoManager retorno;
            LeRetornoDelimitado(resposta, delimitador, retorno.protocoloCancelamento, retorno.codigoRetorno,
                                retorno.descricaoRetorno);
            // Saved before retorno is reset below, because this text explains the refusal if the
            // status query does not report the document as cancelled.
            recusa = retorno.descricaoRetorno;
            // The cancel reply alone does not decide. The manager is asked again for the
            // document's situation, and starting from an empty record keeps the reply's protocol
            // and codes from mixing with that answer.
            if (tipo == teNFCE || tipo == TeNFE) {
                retorno = TRetornoManager{};
                ConsultarSituacaoNFCe(chave, tipo, retorno, id_cupom);
            }
            // "C" is the one situation accepted as cancelled. Anything else returns false, and
            // cancelaCupom rolls back with recusa as the logged reason.
            if (retorno.situacao != QLatin1String("C")) return false;
            // After the reset the protocol comes from the status query, and it is stored before
            // cancelaCupom commits.
            GravarProtocoloCancelamentoCupom(chave, retorno.protocoloCancelamento, id_cupom);
            return true;
        });
}

// Voids the range from numeroInicial to numeroFinal of one series and returns the reply split into
// protocol, code and description, with the raw text in retorno_completo. With MostrarExcecao
// false, a rejection is not thrown, and the caller has to look for it in the result.
TRetornoManager TF_eDoc::InutilizarNFCe(const QString& serie, const QString& numeroInicial, const QString& numeroFinal,
                                        const QString& motivo, bool MostrarExcecao, TTipoEnvioNFCe tipo) {
    // Two digits of the server's year, so the workstation's clock has no influence: 2031 is sent
    // as "31".
    const QString ano = fDataServidor().toString(QStringLiteral("yy"));
    const QString resposta = enviaFormularioManager(
        QStringLiteral("/ManagerAPIWeb/") + TipoCupomManager(tipo) + QStringLiteral("/inutiliza"),
        {{QStringLiteral("Ano"), ano},
         {QStringLiteral("Serie"), serie},
         {QStringLiteral("NFIni"), numeroInicial},
         {QStringLiteral("NFFin"), numeroFinal},
         {QStringLiteral("CNPJ"), Q_ParametrosNFCe.FieldByName(QStringLiteral("CNPJ"))->AsString()},
         {QStringLiteral("Justificativa"), motivo}});
    TRetornoManager retorno;
    LeRetornoDelimitado(resposta, delimitador, retorno.protocolo, retorno.codigoRetorno, retorno.descricaoRetorno);
    retorno.retorno_completo = resposta;
    if (MostrarExcecao) {
        // A granted voiding ("|102|") is no error.
        if (resposta.contains(QLatin1String("EXCEPTION")) ||
            resposta.contains(QLatin1String("REJEICAO"), Qt::CaseInsensitive) ||
            resposta.contains(QStringLiteral("Rejeição"), Qt::CaseInsensitive)) {
            QString primeiro, segundo, resto;
            LeRetornoDelimitado(resposta, delimitador, primeiro, segundo, resto);
            // The exception carries the third field onwards, the same text as descricaoRetorno,
            // without the protocol and code before it.
            throw rtl::Exception(resto);
        }
    }
    return retorno;
}

void TF_eDoc::EnviarEmailNFCe(double id_cupom, const QString& enderecos, const QString& chave, ui::RichEdit* memo,
                              TTipoEnvioNFCe tipo) {
    if (enderecos.isEmpty()) return;
    if (memo) {
        memo->Lines().Add(kTracos);
        memo->Lines().Add(QStringLiteral("Enviando e-mail..."));
    }
    QString resposta;
    QString falha;
    // A failed request is held back in falha so that the log block is still completed with its
    // closing line; it is thrown after that.
    try {
        resposta = enviaFormularioManager(
            QStringLiteral("/ManagerAPIWeb/") + TipoCupomManager(tipo) + QStringLiteral("/email"),
            {{QStringLiteral("EmailDestinatario"), enderecos}, {QStringLiteral("ChaveNota"), chave}});
    } catch (const std::exception& e) {
        falha = QString::fromUtf8(e.what());
    }
    auto log = [&](const QString& linha) { RegistrarLogNFCe(linha, memo, id_cupom); };
    log(QStringLiteral("   ") + resposta);
    log(QStringLiteral("   E-mail enviado para: ") + enderecos);
    log(kTracos);
    if (!falha.isEmpty()) throw rtl::Exception(falha);
    // An error inside the reply is raised last, when the reply's text is already in the log.
    validaException(resposta);
}

// Fetches the recipient's XML from the manager, saves it in the temporary folder under the access
// key and offers to open it. A blank key returns at once without a log entry; a document that is
// not found is logged, not thrown.
void TF_eDoc::RecuperarXMLNFCe(const QString& chave, ui::RichEdit* memo, double id_cupom, TTipoEnvioNFCe tipo) {
    if (chave.trimmed().isEmpty()) return;
    auto log = [&](const QString& linha) { RegistrarLogNFCe(linha, memo, id_cupom); };
    log(kTracos);
    log(QStringLiteral("Recuperando o xml..."));
    // The filter combines the key with situation AUTORIZADA, so a document in another situation is
    // answered as not found. The "+" signs and "%20" are spaces already encoded for the URL; only
    // the key goes through CodificaURL.
    const QString resposta = requisitaManager(
        QStringLiteral("/ManagerAPIWeb/") + TipoCupomManager(tipo) + QStringLiteral("/consulta?&Campos=xmldestinatario&Visao=") +
        (tipo == teNFCE ? QStringLiteral("TspdNFCe") : QStringLiteral("TspdNFe")) + QStringLiteral("&Filtro=chave=") +
        CodificaURL(chave) + QStringLiteral("+and+situacao=AUTORIZADA&Limite=100&Inicio=0&Ordem=handle%20desc"));
    validaException(resposta);
    const QString xml = RemoverCDATA(resposta);
    // The manager answers an unknown document with its own text, which is no XML.
    if (!xml.trimmed().isEmpty() && xml.trimmed() != QLatin1String("Nenhum registro encontrado")) {
        const QString arquivo = GetNomeDiretorioTemp() + chave + QStringLiteral(".xml");
        QFile f(arquivo);
        if (!f.open(QIODevice::WriteOnly)) throw rtl::Exception(QStringLiteral("Não foi possível gravar ") + arquivo);
        f.write(xml.toUtf8());
        // Closed before the question, so the viewer finds the complete file; left to the
        // destructor, the last bytes could still be in the buffer when it opens.
        f.close();
        log(QStringLiteral("   Arquivo xml gerado em: ") + arquivo);
        // The id arrives as a double and is converted to an integer for display: QString::number
        // on the double would show 1234567 as "1.23457e+06".
        if (ui::MessageDlg(QStringLiteral("Deseja visualizar o arquivo XML referente ao cupom nº ") +
                               QString::number(qint64(id_cupom)) + QStringLiteral("?"),
                           ui::mtConfirmation, ui::mbYesNo) == ui::mrYes)
            AbreArquivoNoDesktop(arquivo);
    } else {
        log(QStringLiteral("  Não foi possível recuperar o xml."));
    }
    log(kTracos);
}
