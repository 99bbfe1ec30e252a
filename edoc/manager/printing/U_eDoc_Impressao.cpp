// TF_eDoc: "Imprime" and "Preview". Documents the authority answered are rendered by the document
// manager (on a printer, or as PDFs joined and opened or printed here); typed ones get the screen's own
// conference reports. The received document of the incoming-note screen is printed, shown or exported.

#include "edoc/manager/printing/U_eDoc_Impressao.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/C_Print_Form5.h"
#include "core/U_Arquivos.h"
#include "core/U_Biblioteca.h"
#include "core/U_Preview.h"
#include "core/U_Utilitarios.h"
#include "core/U_DataModule_Library.h"
#include "core/U_VELDA.h"
#include "edoc/manager/U_eDoc.h"
#include "edoc/manager/printing/U_eDoc_Relatorios.h"
#include "platform/data/Database.h"
#include "platform/report/Report.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/textprint/Saida.h"
#include "platform/ui/Application.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/RichEdit.h"
#include "platform/ui/StdCtrls.h"

// With a print output folder the folder is the printer: the joined file is written there as a job of its
// own; otherwise the workstation's print command takes it.
std::function<bool(const QString&)> ImpressorArquivoEDoc = [](const QString& arquivo) {
    // An empty output folder means real printing: the result of the workstation command goes
    // straight back to the caller. In imprimeNFe a false result becomes an exception that names
    // the file.
    if (textprint::PastaSaida().isEmpty()) return ImprimeArquivo(arquivo);
    // A missing source is refused before a job name is reserved, so no empty job stays in the
    // folder.
    if (!QFileInfo::exists(arquivo)) return false;
    const QString destino = textprint::NovoArquivoSaida(QFileInfo(arquivo).completeBaseName(), QStringLiteral(".pdf"));
    // The job's name is reserved empty: its content replaces it.
    QFile::remove(destino);
    // QFile::copy does not overwrite an existing file, so this would fail without the removal
    // above.
    return QFile::copy(arquivo, destino);
};

// Sends a report to the printer with the print dialog switched off. Device and dialog flag are set
// before Print, which works from them.
std::function<void(report::Report&)> ImpressorRelatorioEDoc = [](report::Report& relatorio) {
    relatorio.DeviceType = report::TDeviceType::Printer;
    relatorio.ShowPrintDialog = false;
    relatorio.Print();
};

namespace {

QString Campo(data::Dataset& d, const char* nome) {
    return d.FieldByName(QString::fromLatin1(nome))->AsString();
}

bool EhEnderecoWeb(const QString& texto) {
    return texto.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) ||
           texto.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
}

// The action buttons come back at the end of every branch, also after an error.
struct Destrava {
    // Borrowed, not owned: the screen has to outlive the guard, which holds as long as the guard
    // is a local of one of its methods.
    TF_eDoc* tela;
    ~Destrava() { tela->habilitarBotoes(true, true); }
};

}  // namespace

// ---------------------------------------------------------------- buttons

void TF_eDoc::btnImprimeClick(ui::Component&) {
    imprimeFacade();
}

void TF_eDoc::btnPreviewClick(ui::Component&) {
    previewFacade();
}

namespace {

// The dataset state is tested first and && stops at the first false, so IMPORTADA is read only
// from an open query with a current row.
bool ModoDocumentoRecebido(data::Query& destinadas, const QString& identificador) {
    return destinadas.Active() && !destinadas.IsEmpty() &&
           destinadas.FieldByName(QStringLiteral("IMPORTADA"))->AsInteger() == 1 &&
           identificador == QLatin1String("Ex_F_Nota_Entrada_Novo");
}

// On the incoming-note screen the received document goes its own way (vTipo "Imprimir" or "Visualizar"),
// its failure said in the log; true when it did.
bool DocumentoRecebido(TF_eDoc& tela, const QString& tipo) {
    // False leaves vTipo untouched and tells the caller to go on with its ordinary route.
    if (!ModoDocumentoRecebido(tela.Q_NotasDestinadas, tela.vIdentificador)) return false;
    // gerenciaDocumentoDestinado takes no argument and picks its branch from vTipo, so this has to
    // be set before the call.
    tela.vTipo = tipo;
    try {
        tela.gerenciaDocumentoDestinado();
    } catch (const std::exception& e) {
        tela.exibirLog(QString::fromUtf8(e.what()), ui::clRed);
    }
    // True also after a logged failure: the document has been dealt with, and the caller must not
    // start an ordinary print or preview as well.
    return true;
}

}  // namespace

// MDF-e is tested first, then CT-e; whatever remains, NF-e and NFS-e alike, goes to imprimeNFe.
// Errors of the first two leave this method, while those of imprimeNFe are logged here.
void TF_eDoc::imprimeFacade() {
    if (DocumentoRecebido(*this, QStringLiteral("Imprimir"))) return;
    // Declared outside the try, so its destructor runs on each return below, after the catch
    // blocks, and also when an MDF-e or CT-e error unwinds through here.
    Destrava destrava{this};
    if (abaMDFeAtiva()) {
        imprimeMDFe(*selecionarMDFe());
        return;
    }
    if (cteAtivo()) {
        imprimeCTe(*selecionarCTe());
        return;
    }
    // An EAbort is dropped without a log line, because SelecaoVazia has already shown its message
    // before raising it.
    try {
        imprimeNFe(*selecionarNFe());
    } catch (const rtl::EAbort&) {
    } catch (const std::exception& e) {
        // A failed NF-e or NFS-e print says why in the log.
        exibirLog(QString::fromUtf8(e.what()), ui::clRed);
    }
}

void TF_eDoc::previewFacade() {
    if (DocumentoRecebido(*this, QStringLiteral("Visualizar"))) return;
    Destrava destrava{this};
    // previewMDFe has no try of its own and relies on this one. The other previews catch their
    // fetch errors themselves, so from them mainly errors of the conference reports arrive here.
    try {
        if (cteAtivo())
            previewCTe();
        else if (abaMDFeAtiva())
            previewMDFe();
        else if (nfseAtiva())
            previewNFSe();
        else
            previewNFe();
    } catch (const rtl::EAbort&) {
    } catch (const std::exception& e) {
        exibirLog(QString::fromUtf8(e.what()), ui::clRed);
    }
}

// ---------------------------------------------------------------- shared routines

int TF_eDoc::parametroVenda(double empresa, const QString& campo) {
    // A column name cannot be a bound parameter and is concatenated into the SQL below, so only
    // names on this list are accepted. A new parameter has to be added here before it can be read;
    // any other name throws.
    static const QStringList permitidos = {QStringLiteral("NFE_TARJA_CANCELADA"), QStringLiteral("IMPRIME_DOCUMENTO_PDF"),
                                           QStringLiteral("IMP_RASTREAB_COMPROV_ENTREGA"),
                                           QStringLiteral("IMPRIME_RECIBO_PGTO_ENTREGA"),
                                           QStringLiteral("EXIBE_PROD_PAI_COMPOSICAO")};
    if (!permitidos.contains(campo)) throw rtl::Exception(QStringLiteral("Parâmetro desconhecido: ") + campo);
    data::Query q(&Data_Base());
    // NVL turns a null column into 0, and a company without a row also gives 0 below. Callers
    // therefore can't tell "not set" from "switched off".
    q.SQL().Add(QStringLiteral("SELECT NVL(") + campo +
                QStringLiteral(", 0) VALOR FROM VELDA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"));
    q.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(empresa);
    q.Open();
    return q.IsEmpty() ? 0 : q.FieldByName(QStringLiteral("VALOR"))->AsInteger();
}

// Fetches the PDF at the address the manager answered and returns its path in the temporary
// folder. It either returns a completely written file or throws; an earlier file of the same name
// is replaced.
QString TF_eDoc::baixaPdfManager(const QString& link, const QString& nome) {
    const QString endereco = link.trimmed();
    const QString pasta = GetNomeDiretorioTemp();
    const QString arquivo = pasta + nome + QStringLiteral(".pdf");
    // Removed before the checks and the request, so a failed download can't leave an older PDF
    // under this name to be taken for the new one.
    QFile::remove(arquivo);
    // An answer that isn't a web address, such as an error text, stops here and is quoted in the
    // message. That covers callers that pass the answer on without validaException.
    if (pasta.isEmpty() || !EhEnderecoWeb(endereco))
        throw rtl::Exception(QStringLiteral("Falha no Donwload do PDF: ") + endereco);
    net::HttpRequest r;
    r.url = endereco;
    r.timeoutMs = TempoLimiteManagerMs;
    // Connecting gets at most 15 seconds: a total limit of 60000 ms gives 15000, a limit of 10000
    // ms stays 10000.
    r.connectTimeoutMs = std::min(TempoLimiteManagerMs, 15000);
    const net::HttpResponse resposta = IdHTTP1.Execute(r);
    // The status alone is not enough, as a server can send an error page or text with a success
    // status. The body has to start with the PDF signature too.
    if (resposta.status >= 400 || !resposta.body.startsWith("%PDF-")) {
        // The manager's own reason, when its answer gives one, says more than the address.
        const QString corpo = QString::fromUtf8(resposta.body.left(2000)).trimmed();
        QString motivo;
        // validaException is called for its throw: the message it raises is caught and becomes the
        // reason. Without the marker word, or when nothing is thrown, motivo stays empty and the
        // error carries only the address.
        if (corpo.contains(QLatin1String("EXCEPTION"), Qt::CaseInsensitive)) {
            try {
                validaException(corpo);
            } catch (const std::exception& e) {
                motivo = QString::fromUtf8(e.what()).trimmed();
            }
        }
        throw rtl::Exception(QStringLiteral("Falha no Donwload do PDF: ") + endereco +
                             (motivo.isEmpty() ? QString() : QStringLiteral(" - ") + motivo));
    }
    QFile f(arquivo);
    // A short write counts as a failure, as on a full disk, and the partial file is deleted so
    // that it can't be joined later.
    if (!f.open(QIODevice::WriteOnly) || f.write(resposta.body) != resposta.body.size()) {
        f.remove();
        throw rtl::Exception(QStringLiteral("Falha no Donwload do PDF: ") + arquivo);
    }
    return arquivo;
}

// Joins the downloads, even a single one, into one PDF and returns its path. The name is the
// prefix plus 14 digits for day, month, year, hour, minute and second ("nn" is minutes).
// RelogioLocal supplies the time when it is set, otherwise the system clock does.
QString TF_eDoc::juntaPdfsManager(const QStringList& arquivos, const QString& prefixo) {
    const QString nome =
        prefixo + rtl::FormatDateTime(QStringLiteral("ddmmyyyyhhnnss"), RelogioLocal ? RelogioLocal() : rtl::Now());
    if (textprint::PastaSaida().isEmpty()) return JuntaPDFs(arquivos, nome + QStringLiteral(".pdf"));
    // With a print output folder the joined file is kept there, under a name of its own, as the previews
    // of the reports are.
    const QString destino = textprint::NovoArquivoSaida(nome, QStringLiteral(".pdf"));
    // JuntaPDFs takes name and folder separately, so the reserved path is split again. The name
    // comes from destino and not from nome, since the reservation may have altered it.
    return JuntaPDFs(arquivos, QFileInfo(destino).fileName(), QFileInfo(destino).absolutePath());
}

// Three endings: nothing sent shows the refusal alone, some refused adds that the others were
// printed, none refused reports success. The callers start from a non-empty selection and stop by
// exception on failure, so "nothing sent" comes with at least one refused number.
void TF_eDoc::mensagemImpressao(const QString& recusados, bool enviado) {
    const QString frase = QStringLiteral("Os Documentos ") + recusados +
                          QStringLiteral(" não serão impressos pois não se encontram Autorizados, Cancelados ou Denegados!");
    if (!enviado)
        ui::MessageDlg(frase, ui::mtWarning, {ui::mbOK});
    else if (!recusados.isEmpty())
        ui::MessageDlg(frase + QStringLiteral("\r\nOS outros Documentos Selecionados foram impressos!"), ui::mtWarning,
                       {ui::mbOK});
    else
        ui::MessageDlg(QStringLiteral("Documentos impressos na impressora padrão!"), ui::mtInformation, {ui::mbOK});
}

namespace {

// The separator goes in front of every number but the first: "12", then "12, 15".
void AcrescentaLista(QString& lista, const QString& numero) {
    if (!lista.isEmpty()) lista += QStringLiteral(", ");
    lista += numero;
}

// Called before a selection is walked. Abort raises EAbort, which ends the whole operation and not
// just this check; the handlers for it stay silent because the message has been shown here.
void SelecaoVazia(data::Dataset& selecao) {
    if (selecao.IsEmpty()) {
        ui::MessageDlg(QStringLiteral("Nenhum Documento Selecionado para ser Impresso!"), ui::mtWarning, {ui::mbOK});
        rtl::Abort();
    }
}

// The manager's print address of the selected NFS-e: its city (already encoded), RPS number and series, key.
QString ImprimeNFSe(const QString& cidade, data::Dataset& selecao) {
    // Only builds the text and sends nothing; callers append the part that asks for a link or for
    // a printer. The city must arrive encoded, because encoding it twice would turn each % into
    // %25.
    return QStringLiteral("/ManagerAPIWeb/nfse/imprime?NomeCidade=") + cidade + QStringLiteral("&NumRPS=") +
           CodificaURL(Campo(selecao, "NUMERO_DOCUMENTO")) + QStringLiteral("&SerieRPS=") +
           CodificaURL(Campo(selecao, "SERIE")) + QStringLiteral("&ChaveNota=") + CodificaURL(Campo(selecao, "CHAVE_ACESSO"));
}

}  // namespace

// ---------------------------------------------------------------- print

void TF_eDoc::imprimeMDFe(data::Query& selecao) {
    SelecaoVazia(selecao);
    // Asked once for the whole run, and encoded because it becomes part of a query string.
    const QString impressora = CodificaURL(impressoraEscolhida());
    QString recusados;
    bool enviado = false;
    for (selecao.First(); !selecao.Eof(); selecao.Next()) {
        const QString situacao = Campo(selecao, "SITUACAO_MDFE");
        // E, A and C are sent whatever the emission form; any other situation is refused only with
        // FORMA_EMISSAO 1. A row with situation "X" is refused with form 1 and sent with form 2.
        if (situacao != QLatin1String("E") && situacao != QLatin1String("A") && situacao != QLatin1String("C") &&
            selecao.FieldByName(QStringLiteral("FORMA_EMISSAO"))->AsInteger() == 1) {
            AcrescentaLista(recusados, Campo(selecao, "NUMERO_MDFE"));
            continue;
        }
        // A refusal by the manager throws and ends the loop, so no closing message appears.
        // Documents already sent stay sent.
        validaException(requisitaManager(QStringLiteral("/ManagerAPIWeb/mdfe/imprime?ChaveNota=") +
                                         CodificaURL(Campo(selecao, "CHAVE_ACESSO")) + QStringLiteral("&Impressora=") +
                                         impressora + QStringLiteral("&ModoImpressao=Impressora&quantidade=1&Url=0")));
        enviado = true;
    }
    mensagemImpressao(recusados, enviado);
}

// Works like imprimeMDFe, except that situation E gets no exemption here and the request names no
// printer.
void TF_eDoc::imprimeCTe(data::Query& selecao) {
    SelecaoVazia(selecao);
    QString recusados;
    bool enviado = false;
    for (selecao.First(); !selecao.Eof(); selecao.Next()) {
        const QString situacao = Campo(selecao, "SITUACAO");
        if (situacao != QLatin1String("A") && situacao != QLatin1String("C") &&
            selecao.FieldByName(QStringLiteral("FORMA_EMISSAO"))->AsInteger() == 1) {
            AcrescentaLista(recusados, Campo(selecao, "NUMERO_DOCUMENTO"));
            continue;
        }
        validaException(requisitaManager(QStringLiteral("/ManagerAPIWeb/cte/imprime?ChaveNota=") +
                                         CodificaURL(Campo(selecao, "CHAVE_ACESSO")) +
                                         QStringLiteral("&Url=2&Impressora=&ModoImpressao=impressora&quantidade=1")));
        // Set only after the answer has been validated, so a failed request never counts as sent.
        enviado = true;
    }
    mensagemImpressao(recusados, enviado);
}

// Each row takes one of three routes: a cancelled note with the stamp waits for the conference
// report, a note printed here is downloaded for joining, and the rest are sent to the manager's
// printer. Downloads and reports are printed only after the loop.
void TF_eDoc::imprimeNFe(data::Query& selecao) {
    SelecaoVazia(selecao);
    configurarUnidadeTributada();
    // The conference list is the session's own: each change committed at once, so that a failed
    // download half way leaves no transaction behind.
    LimpaClausulaIn(5);
    Data_Base().CommitAtOnce();
    selecao.First();
    // The company of the first row decides the stamp and the PDF mode for the whole selection; the
    // parameters are not read again per row.
    const double empresa = selecao.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat();
    const int tarja = parametroVenda(empresa, QStringLiteral("NFE_TARJA_CANCELADA"));
    const bool pdfLocal = parametroVenda(empresa, QStringLiteral("IMPRIME_DOCUMENTO_PDF")) != 0;
    const bool nfse = tabVisivel(TabSheetNFSe);
    const QString impressora = CodificaURL(impressoraEscolhida());
    const QString cidade = CodificaURL(cidadeNFSe());
    QString recusados;
    bool enviado = false;
    QStringList arquivos;
    // Kept apart from the conference list so that each report can be printed by its own id after
    // the loop.
    QList<double> canceladas;
    for (selecao.First(); !selecao.Eof(); selecao.Next()) {
        const QString situacao = Campo(selecao, "SITUACAO");
        // Situation A is always accepted, and any other one is accepted when FORMA_EMISSAO is not
        // 1. A cancelled note (C) with form 1 is therefore "not authorised" here and goes on to
        // the stamp test.
        const bool naoAutorizada =
            situacao != QLatin1String("A") && selecao.FieldByName(QStringLiteral("FORMA_EMISSAO"))->AsInteger() == 1;
        const QString chave = Campo(selecao, "CHAVE_ACESSO");
        const QString numero = Campo(selecao, "NUMERO_DOCUMENTO");
        const QString consultaNFSe = ImprimeNFSe(cidade, selecao);
        if (naoAutorizada) {
            // A cancelled note with the stamp prints as the conference report; any other one is refused,
            // also when the PDFs are printed here.
            if (situacao == QLatin1String("C") && tarja == 1) {
                const double id = selecao.FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsFloat();
                InsereClausulaIn(5, id);
                Data_Base().CommitAtOnce();
                canceladas << id;
                enviado = true;
            } else {
                AcrescentaLista(recusados, numero);
            }
            continue;
        }
        // enviado is not set in this branch: a downloaded PDF counts as sent only once the joined
        // file has gone to the printer.
        if (pdfLocal) {
            const QString link =
                nfse ? requisitaManager(consultaNFSe + QStringLiteral("&url=1"))
                     : requisitaManager(QStringLiteral("/ManagerAPIWeb/nfe/imprime?ChaveNota=") + CodificaURL(chave) +
                                        QStringLiteral("&url=1&ModoImpressao=PDF"));
            // Checked before the download, because the answer is either the link or the manager's
            // error text.
            validaException(link);
            arquivos << baixaPdfManager(link, nfse ? numero : chave);
        } else if (nfse) {
            // A refusal of the manager is not a printed document: it stops the print with its reason.
            validaException(requisitaManager(consultaNFSe + QStringLiteral("&Impressora=") + impressora +
                                             QStringLiteral("&ModoImpressao=Impressora&quantidade=1&Url=0")));
            enviado = true;
        } else {
            validaException(requisitaManager(QStringLiteral("/ManagerAPIWeb/nfe/imprime?ChaveNota=") + CodificaURL(chave) +
                                             QStringLiteral("&Impressora=") + impressora +
                                             QStringLiteral("&ModoImpressao=Impressora&quantidade=1&Url=0")));
            enviado = true;
        }
    }
    if (!arquivos.isEmpty()) {
        // Reached only when every download succeeded, since a failed one throws out of the loop.
        // The selection's order is the page order of the job.
        const QString juntado = juntaPdfsManager(arquivos, QStringLiteral("Danfe"));
        if (!ImpressorArquivoEDoc(juntado)) throw rtl::Exception(QStringLiteral("Não foi possível imprimir o arquivo ") + juntado);
        enviado = true;
    }
    // Every cancelled note counted as sent prints, in the selection's order, wherever it stands in it.
    for (const double id : canceladas)
        imprimeConferenciaNFe({QStringLiteral("Documento"), QStringLiteral(" "), QStringLiteral("Cancelado")}, false, id);
    // Any exception above skips this message, so success is never announced for a run that broke
    // off.
    mensagemImpressao(recusados, enviado);
}

// ---------------------------------------------------------------- preview

void TF_eDoc::previewNFe() {
    // Authorised documents are downloaded, joined and opened, while the others are put on
    // conference list 5 and shown as a report. The two parts are independent: the second still
    // runs when the first fails.
    exibirLog(QStringLiteral("Buscando documentos eletrônicos..."), ui::clBlack);
    // Emptied before anything can fail, because the record check after the try reads list 5 and
    // would otherwise find the notes of an earlier preview.
    LimpaClausulaIn(5);
    Data_Base().CommitAtOnce();
    QStringList sDanfes;
    // This and tarja live outside the try because the report part needs them after it, even when
    // the fetch broke off. Their defaults stand for "no row visited".
    QString ultimaSituacao;
    int tarja = 0;
    try {
        configurarUnidadeTributada();
        data::Query& selecao = *selecionarNFe();
        SelecaoVazia(selecao);
        selecao.First();
        tarja = parametroVenda(selecao.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat(),
                               QStringLiteral("NFE_TARJA_CANCELADA"));
        const bool nfse = tabVisivel(TabSheetNFSe);
        for (; !selecao.Eof(); selecao.Next()) {
            const QString situacao = Campo(selecao, "SITUACAO");
            ultimaSituacao = situacao;
            const QString numero = Campo(selecao, "NUMERO_DOCUMENTO");
            const QString chave = Campo(selecao, "CHAVE_ACESSO");
            // Unlike in imprimeNFe, such a note is not refused: its id goes on the list for the
            // conference report.
            if (situacao != QLatin1String("A") && selecao.FieldByName(QStringLiteral("FORMA_EMISSAO"))->AsInteger() == 1) {
                InsereClausulaIn(5, selecao.FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsFloat());
                Data_Base().CommitAtOnce();
            } else if (nfse) {
                exibirLog(QStringLiteral("Realizando download da NFS-e ") + numero + QStringLiteral(" ..."), ui::clBlack);
                // The answer goes straight to the download, which throws with the answer's text
                // when that is not a web address.
                sDanfes << baixaPdfManager(
                    requisitaManager(ImprimeNFSe(CodificaURL(cidadeNFSe()), selecao) + QStringLiteral("&url=1")), numero);
            } else {
                exibirLog(QStringLiteral("Realizando download da NF-e ") + numero + QStringLiteral(" ..."), ui::clBlack);
                const QString link = requisitaManager(QStringLiteral("/ManagerAPIWeb/nfe/imprime?ChaveNota=") +
                                                      CodificaURL(chave) + QStringLiteral("&url=1&ModoImpressao=PDF"));
                validaException(link);
                sDanfes << baixaPdfManager(link, chave);
            }
            // Lets the screen handle pending messages between downloads, so the log lines can
            // appear while the loop is still running.
            ui::Application::Instance().ProcessMessages();
        }
        // A failed download jumps to the handlers below, so the PDFs fetched before it are not
        // opened.
        if (!sDanfes.isEmpty()) {
            exibirLog(QStringLiteral("Donwload realizado com sucesso, abrindo arquivo ..."), ui::clBlack);
            AbreArquivoNoDesktop(juntaPdfsManager(sDanfes, QStringLiteral("Danfe")));
        }
    } catch (const rtl::EAbort&) {
    } catch (const std::exception& e) {
        // A failed fetch says why in the log; the conference part still runs.
        exibirLog(QString::fromUtf8(e.what()), ui::clRed);
    }
    // Without listed notes there is no report to show. An empty selection also comes through here
    // after its EAbort, with nothing added to the list.
    if (!ConferenciaTemRegistros(Data_Base(), QStringLiteral("VELDA_NFE.VW_NFE2"), QStringLiteral("ID_NOTA"), 5)) return;
    const bool cancelada = ultimaSituacao == QLatin1String("C");
    if (tarja == 0 && cancelada) {
        ui::MessageDlg(QStringLiteral("ATENÇÃO! Somente é permitido visualizar uma nota que não esteja cancelada!"),
                       ui::mtWarning, {ui::mbOK});
        return;
    }
    // The title is passed in three parts. The flag is true here, whereas imprimeNFe passes false
    // together with the id of a single note.
    imprimeConferenciaNFe(cancelada ? QStringList{QStringLiteral("Documento"), QStringLiteral(" "), QStringLiteral("Cancelado")}
                                    : QStringList{QStringLiteral("Documento"), QStringLiteral("para"),
                                                  QStringLiteral("Conferência")},
                          true);
}

// Same split as previewNFe, but on the NFS-e selection and without the stamp parameter. A note
// that isn't authorised and has form 1 goes on list 5, the rest are downloaded.
void TF_eDoc::previewNFSe() {
    exibirLog(QStringLiteral("Buscando documentos eletrônicos..."), ui::clBlack);
    LimpaClausulaIn(5);
    Data_Base().CommitAtOnce();
    QStringList sDanfes;
    try {
        data::Query& selecao = *selecionarNFSe();
        SelecaoVazia(selecao);
        for (selecao.First(); !selecao.Eof(); selecao.Next()) {
            const QString numero = Campo(selecao, "NUMERO_DOCUMENTO");
            if (Campo(selecao, "SITUACAO") != QLatin1String("A") &&
                selecao.FieldByName(QStringLiteral("FORMA_EMISSAO"))->AsInteger() == 1) {
                InsereClausulaIn(5, selecao.FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsFloat());
                Data_Base().CommitAtOnce();
                continue;
            }
            exibirLog(QStringLiteral("Realizando download da NFS-e ") + numero + QStringLiteral(" ..."), ui::clBlack);
            sDanfes << baixaPdfManager(
                requisitaManager(ImprimeNFSe(CodificaURL(cidadeNFSe()), selecao) + QStringLiteral("&url=1")), numero);
            ui::Application::Instance().ProcessMessages();
        }
        if (!sDanfes.isEmpty()) {
            exibirLog(QStringLiteral("Donwload realizado com sucesso, abrindo arquivo ..."), ui::clBlack);
            AbreArquivoNoDesktop(juntaPdfsManager(sDanfes, QStringLiteral("Danfe")));
        }
    } catch (const rtl::EAbort&) {
    } catch (const std::exception& e) {
        // A failed fetch says why in the log; the conference part still runs.
        exibirLog(QString::fromUtf8(e.what()), ui::clRed);
    }
    // Runs after a failed or aborted fetch too, and no record check is made here first.
    imprimeConferenciaNFSe();
}

// Uses two conference lists, 5 for ordinary CT-e and 25 for manual ones, and ends with one report
// call for each kind. Both lists are emptied first so that nothing of an earlier preview remains.
void TF_eDoc::previewCTe() {
    LimpaClausulaIn(5);
    LimpaClausulaIn(25);
    Data_Base().CommitAtOnce();
    vContadorPaginaDacte = 0;
    QStringList arquivos;
    try {
        data::Query& selecao = *selecionarCTe();
        SelecaoVazia(selecao);
        for (selecao.First(); !selecao.Eof(); selecao.Next()) {
            const QString situacao = Campo(selecao, "SITUACAO");
            // The form test differs from the one in imprimeCTe: here every form but 5 sends an
            // unanswered CT-e to the report. With situation "X", form 5 is downloaded, while forms
            // 1 and 2 are listed.
            if (situacao != QLatin1String("A") && situacao != QLatin1String("C") &&
                selecao.FieldByName(QStringLiteral("FORMA_EMISSAO"))->AsInteger() != 5) {
                const double id = selecao.FieldByName(QStringLiteral("ID_CTE"))->AsFloat();
                // Any non-zero DOCUMENTO_MANUAL selects list 25, zero selects list 5.
                InsereClausulaIn(selecao.FieldByName(QStringLiteral("DOCUMENTO_MANUAL"))->AsInteger() != 0 ? 25 : 5, id);
                Data_Base().CommitAtOnce();
                continue;
            }
            const QString chave = Campo(selecao, "CHAVE_ACESSO");
            arquivos << baixaPdfManager(requisitaManager(QStringLiteral("/ManagerAPIWeb/cte/imprime?ChaveNota=") +
                                                         CodificaURL(chave) + QStringLiteral("&url=1")),
                                        chave);
        }
        vContadorPaginaDacte = 0;
        if (!arquivos.isEmpty()) AbreArquivoNoDesktop(juntaPdfsManager(arquivos, QStringLiteral("Dactes")));
    } catch (const rtl::EAbort&) {
    } catch (const std::exception& e) {
        // A failed fetch says why in the log; the conference part still runs.
        exibirLog(QString::fromUtf8(e.what()), ui::clRed);
    }
    // Repeated because an exception in the fetch skips the reset inside the try; the reports have
    // to start from zero either way.
    vContadorPaginaDacte = 0;
    imprimeConferenciaCTe(false);
    imprimeConferenciaCTe(true);
}

// Nothing is caught here: an empty selection, a refusal of the manager or a failed download goes
// up to previewFacade, and no file is opened.
void TF_eDoc::previewMDFe() {
    data::Query& selecao = *selecionarMDFe();
    SelecaoVazia(selecao);
    QString recusados;
    QStringList arquivos;
    for (selecao.First(); !selecao.Eof(); selecao.Next()) {
        const QString situacao = Campo(selecao, "SITUACAO_MDFE");
        // The same test as in imprimeMDFe, so preview and print refuse the same rows.
        if (situacao != QLatin1String("E") && situacao != QLatin1String("A") && situacao != QLatin1String("C") &&
            selecao.FieldByName(QStringLiteral("FORMA_EMISSAO"))->AsInteger() == 1) {
            AcrescentaLista(recusados, Campo(selecao, "NUMERO_MDFE"));
            continue;
        }
        const QString chave = Campo(selecao, "CHAVE_ACESSO");
        const QString link = requisitaManager(QStringLiteral("/ManagerAPIWeb/mdfe/imprime?ChaveNota=") +
                                              CodificaURL(chave) + QStringLiteral("&Url=1"));
        // The manager's own failure says more than the failed download would.
        validaException(link);
        arquivos << baixaPdfManager(link, chave);
    }
    // The selection was not empty and failures throw, so no file means that every row was refused.
    if (arquivos.isEmpty()) {
        mensagemImpressao(recusados, false);
        return;
    }
    // With a partly refused selection the refused numbers are shown first, then the remaining
    // documents open.
    if (!recusados.isEmpty()) mensagemImpressao(recusados, true);
    AbreArquivoNoDesktop(juntaPdfsManager(arquivos, QStringLiteral("MDFe")));
}

// ---------------------------------------------------------------- received document

void TF_eDoc::gerenciaDocumentoDestinado() {
    // The log is cleared on every call, so it shows only the messages of the current document.
    RichProgresso->Clear();
    const QString chave = Q_NotasDestinadas.FieldByName(QStringLiteral("CHAVE_ACESSO_NFE"))->AsString();
    // Export reads the XML stored in the database and never asks the manager, so it returns before
    // the species is examined.
    if (vTipo == QLatin1String("Exportar")) {
        data::Query Q_XMLMDeExportados(&Data_Base(), QStringLiteral("Q_XMLMDeExportados"));
        Q_XMLMDeExportados.SQL().Add(QStringLiteral(
            "SELECT CHAVE, ARQUIVO_ZIP_NOME, ARQUIVO_XML FROM VELDA_FIS.MDE_XMLNFE WHERE CHAVE = :CHAVE "
            "AND ARQUIVO_XML IS NOT NULL"));
        Q_XMLMDeExportados.ParamByName(QStringLiteral("CHAVE"))->SetAsString(chave);
        Q_XMLMDeExportados.Open();
        // The query leaves out rows with a null ARQUIVO_XML, so an empty result covers both an
        // unknown key and a document whose XML hasn't arrived.
        if (Q_XMLMDeExportados.IsEmpty()) {
            exibirLog(QStringLiteral("Documento eletrônico ainda não disponibilizado pela Sefaz..."), ui::clRed);
            return;
        }
        ui::SaveDialog SalvarXMLDFe(this, QStringLiteral("SalvarXMLDFe"));
        SalvarXMLDFe.FileName = Q_XMLMDeExportados.FieldByName(QStringLiteral("ARQUIVO_ZIP_NOME"))->AsString() +
                                QStringLiteral(".xml");
        SalvarXMLDFe.Filter = QStringLiteral("Xml Files (.xml)|.xml");
        if (SalvarXMLDFe.Execute()) {
            // Read back from the dialog, since the user may have changed the proposed name or
            // folder.
            const QString arquivo = SalvarXMLDFe.FileName;
            QFile f(arquivo);
            if (!f.open(QIODevice::WriteOnly)) throw rtl::Exception(QStringLiteral("Não foi possível gravar ") + arquivo);
            f.write(Q_XMLMDeExportados.FieldByName(QStringLiteral("ARQUIVO_XML"))->AsBytes());
        }
        exibirLog(QStringLiteral("Documento eletrônico salvo na pasta selecionada..."), ui::clGreen);
        return;
    }
    // Upper-cased so that "NFe" and "nfe" match as well. Any species other than CTE or NFE ends
    // below without a message.
    const QString especie = Q_NotasDestinadas.FieldByName(QStringLiteral("ESPECIE"))->AsString().toUpper();
    const bool cte = especie == QLatin1String("CTE");
    if (!cte && especie != QLatin1String("NFE")) return;
    const QString tipo = cte ? QStringLiteral("cte") : QStringLiteral("nfe");
    exibirLog(QStringLiteral("Buscando documento eletrônico..."), ui::clBlack);
    exibirLog(QStringLiteral("Realizando download da ") + (cte ? QStringLiteral("CT-e ") : QStringLiteral("NF-e ")) +
                  Q_NotasDestinadas.FieldByName(QStringLiteral("NOTA_ENTRADA"))->AsString() + QStringLiteral(" ..."),
              ui::clBlack);
    // Unlike validaException, this logs the manager's answer and returns true instead of throwing;
    // the branches below then simply return.
    auto falhou = [this](const QString& retorno) {
        if (!retorno.contains(QLatin1String("EXCEPTION"), Qt::CaseInsensitive)) return false;
        exibirLog(retorno, ui::clRed);
        return true;
    };
    if (vTipo == QLatin1String("Visualizar")) {
        const QString retorno = requisitaManager(
            QStringLiteral("/ManagerAPIWeb/") + tipo + QStringLiteral("/imprime?ChaveNota=") + CodificaURL(chave) +
            (cte ? QStringLiteral("&url=1") : QStringLiteral("&url=1&ModoImpressao=PDF")));
        if (falhou(retorno)) return;
        // A failed download throws; on the print and preview buttons DocumentoRecebido catches it
        // and writes it to the log.
        const QString arquivo = baixaPdfManager(retorno, chave);
        exibirLog(QStringLiteral("Donwload realizado com sucesso, abrindo arquivo ..."), ui::clGreen);
        // A single file still goes through the join, so it gets the dated name and is kept in the
        // print output folder when there is one.
        AbreArquivoNoDesktop(juntaPdfsManager({arquivo}, cte ? QStringLiteral("Dactes") : QStringLiteral("Danfe")));
    } else if (vTipo == QLatin1String("Imprimir")) {
        // The same requests as in imprimeCTe and imprimeNFe: the CT-e leaves the printer empty,
        // the NF-e names the chosen one.
        const QString retorno =
            cte ? requisitaManager(QStringLiteral("/ManagerAPIWeb/cte/imprime?ChaveNota=") + CodificaURL(chave) +
                                   QStringLiteral("&Url=2&Impressora=&ModoImpressao=impressora&quantidade=1"))
                : requisitaManager(QStringLiteral("/ManagerAPIWeb/nfe/imprime?ChaveNota=") + CodificaURL(chave) +
                                   QStringLiteral("&Impressora=") + CodificaURL(impressoraEscolhida()) +
                                   QStringLiteral("&ModoImpressao=Impressora&quantidade=1&Url=0"));
        if (falhou(retorno)) return;
        ui::MessageDlg(QStringLiteral("Documento impresso na impressora padrão!"), ui::mtInformation, {ui::mbOK});
    }
}
