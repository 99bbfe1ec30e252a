// The print and preview of the component back end: the DAMDFE and the DACTE drawn by the components from
// the XML stored on each row, on the printer chosen in the printer list or as merged PDFs; the CT-e
// conference reports are the manager screen's.

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "core/U_Arquivos.h"
#include "core/U_Biblioteca.h"
#include "core/U_DataModule_Library.h"
#include "core/U_VELDA.h"
#include "edoc/manager/printing/U_eDoc_Impressao.h"
#include "edoc/nativo/U_eDoc_Nativo.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/RichEdit.h"
#include "platform/rtl/Relogio.h"

namespace {

// Ends the caller when nothing is selected: rtl::Abort raises after the warning, so the code below
// the call can count on at least one row, as imprimeNFe does when it reads the company from the
// first one.
void SelecaoVaziaNativo(data::Dataset& selecao) {
    if (selecao.IsEmpty()) {
        ui::MessageDlg(QStringLiteral("Nenhum Documento Selecionado para ser Impresso!"), ui::mtWarning,
                       {ui::mbOK});
        rtl::Abort();
    }
}

// For columns the selection must have; a column that may be missing, such as ARQUIVO_MDFE, is
// looked up with FindField and tested for null instead.
QString CampoTexto(data::Dataset& d, const char* campo) {
    return d.FieldByName(QString::fromLatin1(campo))->AsString();
}

// Gives the digits that set one merged file's name apart from the next. RelogioLocal is a
// replaceable clock and wins when it is set. In Qt's pattern MM is the month and mm the minutes,
// so the case of the letters matters.
QString Momento() {
    return (RelogioLocal ? RelogioLocal() : rtl::AgoraLocal())
        .toString(QStringLiteral("ddMMyyyyhhmmss"));
}

}  // namespace

// Closes a print run with one message out of three: nothing sent gives the refusal alone,
// something sent with some refused gives the refusal plus a second sentence, and everything sent
// gives the success notice. recusados arrives already joined, for example "12, 15", and stands in
// the middle of the sentence.
void TF_eDoc_Nativo::mensagemImpressao(const QString& recusados, bool enviado) {
    const QString frase = QStringLiteral("Os Documentos ") + recusados +
                          QStringLiteral(
                              " não serão impressos pois não se encontram Autorizados, Cancelados ou "
                              "Denegados!");
    if (!enviado)
        ui::MessageDlg(frase, ui::mtWarning, {ui::mbOK});
    else if (!recusados.isEmpty())
        ui::MessageDlg(frase + QStringLiteral("\rOS outros Documentos Selecionados foram impressos!"),
                       ui::mtWarning, {ui::mbOK});
    else
        ui::MessageDlg(QStringLiteral("Documentos impressos na impressora padrão!"), ui::mtInformation,
                       {ui::mbOK});
}

// Only Imprimir and Visualizar get the login first; any other vTipo goes straight to the inherited
// handler. With no row in Q_Parametros an empty CNPJ is passed instead of reading the field.
void TF_eDoc_Nativo::gerenciaDocumentoDestinado() {
    // Only this screen's NFS-e tab sets the manager's connection; a received document's DANFE or DACTE
    // is asked of it too, with the login of the note's company (a missing value fails here, said in red).
    if (vTipo == QLatin1String("Imprimir") || vTipo == QLatin1String("Visualizar"))
        aplicaLoginManager(
            Q_Parametros,
            Q_Parametros.IsEmpty() ? QString() : Q_Parametros.FieldByName(QStringLiteral("CNPJ"))->AsString(),
            true);
    // Comes last because the inherited handler does the work and needs the connection already set.
    TF_eDoc::gerenciaDocumentoDestinado();
}

// Sends each MDF-e straight to FNomeImpressora, with the XML taken from the selection itself.
// Refused rows are gathered and named together at the end, so one refusal does not keep the others
// from printing.
void TF_eDoc_Nativo::imprimeMDFe(data::Query& selecao) {
    habilitarBotoes(false, false);  // the print dispatcher enables them again
    SelecaoVaziaNativo(selecao);
    QStringList recusados;
    bool impresso = false;
    for (selecao.First(); !selecao.Eof(); selecao.Next()) {
        const QString situacao = CampoTexto(selecao, "SITUACAO_MDFE");
        // A row is refused only when both parts hold: a state outside E, A and C, and issue form
        // 1. State P with form 1 is refused, while state P with form 2 goes to the printer.
        if (situacao != QLatin1String("E") && situacao != QLatin1String("A") &&
            situacao != QLatin1String("C") &&
            selecao.FieldByName(QStringLiteral("FORMA_EMISSAO"))->AsInteger() == 1) {
            recusados << CampoTexto(selecao, "NUMERO_MDFE");
            continue;
        }
        // Without the column in the selection the component is handed an empty XML.
        const data::Field* xml = selecao.FindField(QStringLiteral("ARQUIVO_MDFE"));
        spdMDFe.ImprimirMDFe(xml ? xml->AsString() : QString(), QString(), FNomeImpressora);
        // Set once the component has returned. An exception from it leaves the method before the
        // closing message, and the rows already sent stay printed.
        impresso = true;
    }
    mensagemImpressao(recusados.join(QStringLiteral(", ")), impresso);
}

// One query for each CT-e, by its key. A key without a row gives an empty string, which imprimeCTe
// and previewCTe pass on to the component untested.
QString TF_eDoc_Nativo::xmlArmazenadoCTe(double id_cte) {
    data::Query Q(&Data_Base());
    Q.SQL().Add(QStringLiteral("SELECT ARQUIVO_CTE FROM VELDA_FIS.CTE WHERE ID_CTE = :ID"));
    // Keys travel as double, which holds whole numbers exactly up to 9007199254740992.
    Q.ParamByName(QStringLiteral("ID"))->SetAsFloat(id_cte);
    Q.Open();
    return Q.IsEmpty() ? QString() : Q.FieldByName(QStringLiteral("ARQUIVO_CTE"))->AsString();
}

// The same walk as imprimeMDFe with the CT-e's own rule and the XML fetched row by row through
// xmlArmazenadoCTe.
void TF_eDoc_Nativo::imprimeCTe(data::Query& selecao) {
    habilitarBotoes(false, false);  // the print dispatcher enables them again
    SelecaoVaziaNativo(selecao);
    QStringList recusados;
    bool impresso = false;
    for (selecao.First(); !selecao.Eof(); selecao.Next()) {
        const QString situacao = CampoTexto(selecao, "SITUACAO");
        // State E has no pass here, unlike in imprimeMDFe. The form test also differs from the
        // preview's: state P with form 7 is printed here, but previewCTe files it for conference.
        if (situacao != QLatin1String("A") && situacao != QLatin1String("C") &&
            selecao.FieldByName(QStringLiteral("FORMA_EMISSAO"))->AsInteger() == 1) {
            recusados << CampoTexto(selecao, "NUMERO_DOCUMENTO");
            continue;
        }
        spdCTe.ImprimirDACTE(xmlArmazenadoCTe(selecao.FieldByName(QStringLiteral("ID_CTE"))->AsFloat()),
                             QString(), FNomeImpressora);
        impresso = true;
    }
    mensagemImpressao(recusados.join(QStringLiteral(", ")), impresso);
}

// Splits the selection in two: accepted CT-e become one PDF each, merged and opened as a single
// file, and the rest are filed for the conference part, which runs at the end even when no PDF was
// made.
void TF_eDoc_Nativo::previewCTe() {
    // The conference lists are the session's own: each change committed at once, so that a failed
    // download half way leaves no transaction behind.
    LimpaClausulaIn(5);
    // List 25 takes the manual documents and list 5 the others, as the insert in the loop chooses.
    // Both are emptied first so that rows of an earlier preview do not mix in.
    LimpaClausulaIn(25);
    Data_Base().CommitAtOnce();
    habilitarBotoes(false, false);
    vContadorPaginaDacte = 0;
    QStringList arquivos;
    data::Query& selecao = *selecionarCTe();
    SelecaoVaziaNativo(selecao);
    try {
        for (selecao.First(); !selecao.Eof(); selecao.Next()) {
            const QString situacao = CampoTexto(selecao, "SITUACAO");
            // State P with form 1 is filed for conference, state P with form 5 is exported, and
            // states A and C are exported whatever the form.
            if (situacao != QLatin1String("A") && situacao != QLatin1String("C") &&
                selecao.FieldByName(QStringLiteral("FORMA_EMISSAO"))->AsInteger() != 5) {
                InsereClausulaIn(
                    selecao.FieldByName(QStringLiteral("DOCUMENTO_MANUAL"))->AsInteger() != 0 ? 25 : 5,
                    selecao.FieldByName(QStringLiteral("ID_CTE"))->AsFloat());
                Data_Base().CommitAtOnce();
                continue;
            }
            // The access key keeps the separate PDFs apart in the temporary folder, where all of
            // them must exist until the merge.
            const QString arquivo =
                GetNomeDiretorioTemp() + CampoTexto(selecao, "CHAVE_ACESSO") + QStringLiteral(".pdf");
            spdCTe.ExportarDACTEParaPDF(
                xmlArmazenadoCTe(selecao.FieldByName(QStringLiteral("ID_CTE"))->AsFloat()), QString(),
                arquivo, 1);
            // A failed export jumps to the handler outside the loop, so the files already listed
            // are neither merged nor opened in that run.
            arquivos << arquivo;
        }
        if (!arquivos.isEmpty())
            AbreArquivo(JuntaPDFs(arquivos, QStringLiteral("Dactes") + Momento() + QStringLiteral(".pdf")));
    } catch (const rtl::EAbort&) {
        // C++ takes the first handler that matches, so the abort is listed ahead of the general
        // one and passes on without a log line.
        throw;
    } catch (const std::exception& e) {
        // Said in the log: the conference part still runs.
        exibirLog(QString::fromUtf8(e.what()), ui::clRed);
    }
    // The buttons come back before the two conference calls, not after them.
    habilitarBotoes(true, true);
    imprimeConferenciaCTe(false);
    imprimeConferenciaCTe(true);
}

namespace {

// The note's counterpart of xmlArmazenadoCTe. An empty result sends previewNFe to the XML file on
// disk, while imprimeNFe hands it on as it is.
QString XmlNota(data::Database& banco, double id) {
    data::Query Q(&banco);
    Q.SQL().Add(QStringLiteral("SELECT ARQUIVO_NFE FROM VELDA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :ID"));
    Q.ParamByName(QStringLiteral("ID"))->SetAsFloat(id);
    Q.Open();
    return Q.IsEmpty() ? QString() : Q.FieldByName(QStringLiteral("ARQUIVO_NFE"))->AsString();
}

// Counts the notes filed under key 5 that VW_NFE2 also shows, so a filed note missing from the
// view does not count. A COUNT without grouping gives one row, hence no test for an empty result.
bool TemConferencia(data::Database& banco) {
    data::Query Q(&banco);
    Q.SQL().Add(
        QStringLiteral("SELECT COUNT(*) QTDE FROM VELDA_NFE.VW_NFE2 WHERE ID_NOTA IN (SELECT NUMERO FROM "
                       "VELDA.CLAUSULA_IN WHERE CHAVE = 5)"));
    Q.Open();
    return Q.FieldByName(QStringLiteral("QTDE"))->AsInteger() > 0;
}

}  // namespace

// Each note takes one of four roads: named as refused, kept for a cancelled report, gathered as a
// PDF, or printed at once. Direct prints leave during the loop, then the merged PDF, then the
// cancelled reports, and the closing message comes last.
void TF_eDoc_Nativo::imprimeNFe(data::Query& selecao) {
    habilitarBotoes(false, false);  // the print dispatcher enables them again
    SelecaoVaziaNativo(selecao);
    LimpaClausulaIn(5);
    Data_Base().CommitAtOnce();
    selecao.First();
    // The company of the first row decides both parameters for the whole selection.
    const double empresa = selecao.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat();
    const int tarja = parametroVenda(empresa, QStringLiteral("NFE_TARJA_CANCELADA"));
    const bool pdf = parametroVenda(empresa, QStringLiteral("IMPRIME_DOCUMENTO_PDF")) != 0;
    // The visible tab tells service notes, not a column of the row, so a selection is treated as
    // all service notes or none.
    const bool nfse = tabVisivel(TabSheetNFSe);
    // Filled only while empty, so a template path already set is kept. The exports use it; the
    // direct print passes an empty path.
    if (Caminho_RTM.isEmpty()) Caminho_RTM = spdNFe.DiretorioTemplates + QStringLiteral("Danfe\\retrato.rtm");
    QStringList recusados;
    QStringList arquivos;
    QList<double> canceladas;
    bool impresso = false;
    bool falhou = false;
    for (selecao.First(); !selecao.Eof(); selecao.Next()) {
        const QString situacao = CampoTexto(selecao, "SITUACAO");
        const QString numero = CampoTexto(selecao, "NUMERO_DOCUMENTO");
        const QString chave = CampoTexto(selecao, "CHAVE_ACESSO");
        // State T with form 1 does not print as a DANFE, while state T with form 2 goes on to the
        // normal roads.
        const bool conferencia = situacao != QLatin1String("A") &&
                                 selecao.FieldByName(QStringLiteral("FORMA_EMISSAO"))->AsInteger() == 1;
        if (conferencia) {
            // Only a cancelled note with the stamp goes to a report; any other one is named, in both modes.
            if (situacao == QLatin1String("C") && tarja == 1) {
                const double id = selecao.FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsFloat();
                InsereClausulaIn(5, id);
                Data_Base().CommitAtOnce();
                canceladas << id;
                // Counted as printed already, though the report runs after the loop; should the
                // report throw, the closing message is not reached.
                impresso = true;
            } else {
                recusados << numero;
            }
            continue;
        }
        const QString xml =
            XmlNota(Data_Base(), selecao.FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsFloat());
        if (pdf) {
            if (nfse) {
                // Caught note by note, so one failed download does not stop the rest. An NF-e
                // export has no such guard, and its exception ends the run.
                try {
                    arquivos << baixarPdfNFSe(cidadeNFSe(), numero, CampoTexto(selecao, "SERIE"), chave);
                } catch (const rtl::EAbort&) {
                    throw;
                } catch (const std::exception& e) {
                    falhou = true;
                    exibirLog(QStringLiteral("NFS-e ") + numero + QStringLiteral(": ") +
                                  QString::fromUtf8(e.what()),
                              ui::clRed);
                }
            } else {
                const QString arquivo = GetNomeDiretorioTemp() + chave + QStringLiteral(".pdf");
                spdNFe.ExportarDanfe(QStringLiteral("1"), xml, Caminho_RTM, 1, arquivo, false);
                arquivos << arquivo;
            }
        } else if (nfse) {
            imprimirNFSeManager(cidadeNFSe(), numero, CampoTexto(selecao, "SERIE"), chave);
            impresso = true;
        } else {
            spdNFe.ImprimirDanfe(QStringLiteral("1"), xml, QString(), FNomeImpressora);
            impresso = true;
        }
    }
    if (!arquivos.isEmpty()) {
        // Printed only when the file went to the printer (the print output folder, when one is set).
        const QString juntado = juntaPdfsManager(arquivos, QStringLiteral("Danfe"));
        // A false result ends the method by exception, so neither the cancelled reports nor the
        // closing message follow.
        if (!ImpressorArquivoEDoc(juntado))
            throw rtl::Exception(QStringLiteral("Não foi possível imprimir o arquivo ") + juntado);
        impresso = true;
    }
    // Every cancelled note with the stamp prints its report, as the manager screen does.
    for (const double id : canceladas)
        imprimeConferenciaNFe({QStringLiteral("Documento"), QStringLiteral(" "), QStringLiteral("Cancelado")},
                              false, id);
    // A service note left out for its failure is said in red: no closing message claims it printed.
    if (falhou && recusados.isEmpty()) return;
    // With a failed service note, note 12 refused and nothing printed, this still runs and names
    // only 12; the failure stays in the log.
    mensagemImpressao(recusados.join(QStringLiteral(", ")), impresso);
}

// Sorts notes much as imprimeNFe does, but opens the merged PDF on screen and files every note for
// conference without looking at the stamp, which is weighed only after the loop.
void TF_eDoc_Nativo::previewNFe() {
    habilitarBotoes(false, false);  // the preview dispatcher enables them again
    exibirLog(QStringLiteral("Buscando documentos eletrônicos..."), ui::clBlack);
    LimpaClausulaIn(5);
    Data_Base().CommitAtOnce();
    QStringList sDanfes;
    // Declared outside the try, like tarja, because the conference part below needs both even
    // after a logged failure.
    QString ultimaSituacao;
    int tarja = 0;
    data::Query& selecao = *selecionarNFe();
    SelecaoVaziaNativo(selecao);
    try {
        selecao.First();
        tarja = parametroVenda(selecao.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat(),
                               QStringLiteral("NFE_TARJA_CANCELADA"));
        const bool nfse = tabVisivel(TabSheetNFSe);
        if (Caminho_RTM.isEmpty())
            Caminho_RTM = spdNFe.DiretorioTemplates + QStringLiteral("Danfe\\retrato.rtm");
        for (; !selecao.Eof(); selecao.Next()) {
            const QString situacao = CampoTexto(selecao, "SITUACAO");
            ultimaSituacao = situacao;
            const QString numero = CampoTexto(selecao, "NUMERO_DOCUMENTO");
            const QString chave = CampoTexto(selecao, "CHAVE_ACESSO");
            const double id = selecao.FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsFloat();
            if (situacao != QLatin1String("A") &&
                selecao.FieldByName(QStringLiteral("FORMA_EMISSAO"))->AsInteger() == 1) {
                InsereClausulaIn(5, id);
                Data_Base().CommitAtOnce();
            } else if (nfse) {
                exibirLog(QStringLiteral("Realizando download da NFS-e ") + numero + QStringLiteral(" ..."),
                          ui::clBlack);
                try {
                    sDanfes << baixarPdfNFSe(cidadeNFSe(), numero, CampoTexto(selecao, "SERIE"), chave);
                } catch (const rtl::EAbort&) {
                    throw;
                } catch (const std::exception& e) {
                    exibirLog(QStringLiteral("NFS-e ") + numero + QStringLiteral(": ") +
                                  QString::fromUtf8(e.what()),
                              ui::clRed);
                }
            } else {
                exibirLog(QStringLiteral("Realizando download da NF-e ") + numero + QStringLiteral(" ..."),
                          ui::clBlack);
                QString xml = XmlNota(Data_Base(), id);
                const QString arquivoXml =
                    spdNFe.DiretorioXmlDestinatario + chave + QStringLiteral("-nfe.xml");
                // With no XML in the database, the recipient's folder is tried under the access
                // key, and what is read there is passed to gravarXmlNFe as well as drawn.
                if (xml.isEmpty() && QFileInfo::exists(arquivoXml)) {
                    QFile f(arquivoXml);
                    if (f.open(QIODevice::ReadOnly)) xml = QString::fromUtf8(f.readAll());
                    gravarXmlNFe(id, xml.split(QRegularExpression(QStringLiteral("\r\n|\n|\r"))));
                }
                const QString arquivo = GetNomeDiretorioTemp() + chave + QStringLiteral(".pdf");
                spdNFe.ExportarDanfe(QStringLiteral("1"), xml, Caminho_RTM, 1, arquivo, false);
                sDanfes << arquivo;
            }
            // Lets pending window events run between documents, so the log lines show while the
            // loop holds the interface.
            ui::Application::Instance().ProcessMessages();
        }
        if (!sDanfes.isEmpty()) {
            exibirLog(QStringLiteral("Donwload realizado com sucesso, abrindo arquivo ..."), ui::clBlack);
            // Kept in the print output folder when one is set, as the manager screen's preview.
            AbreArquivo(juntaPdfsManager(sDanfes, QStringLiteral("Danfe")));
        }
    } catch (const rtl::EAbort&) {
        throw;
    } catch (const std::exception& e) {
        // Said in the log: the conference part still runs.
        exibirLog(QString::fromUtf8(e.what()), ui::clRed);
    }
    // Reached after a logged failure too, since notes may have been filed before it.
    if (!TemConferencia(Data_Base())) return;
    const bool cancelada = ultimaSituacao == QLatin1String("C");
    // Stamp parameter 0 with state C gives only this warning; parameter 1 with state C goes on
    // under the heading Cancelado, and state T under Conferência.
    if (tarja == 0 && cancelada) {
        ui::MessageDlg(
            QStringLiteral("ATENÇÃO! Somente é permitido visualizar uma nota que não esteja cancelada!"),
            ui::mtWarning, {ui::mbOK});
        return;
    }
    imprimeConferenciaNFe(
        cancelada
            ? QStringList{QStringLiteral("Documento"), QStringLiteral(" "), QStringLiteral("Cancelado")}
            : QStringList{QStringLiteral("Documento"), QStringLiteral("para"), QStringLiteral("Conferência")},
        true);
}
