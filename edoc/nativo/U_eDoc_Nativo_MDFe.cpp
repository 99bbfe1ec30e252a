// The MDF-e road of the component back end: the MDF-e tab opened on the component's mode, each selected
// MDF-e sent on its own through the MDF-e component under one batch number and its result written back,
// the resolve of MDF-e left in processing, the cancellation and closing events, the mail of authorised
// MDF-e with their XML and DAMDFE, and the DAMDFE preview as one merged PDF.

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "core/U_Arquivos.h"
#include "core/U_Biblioteca.h"
#include "core/U_DataModule_Library.h"
#include "core/U_VELDA.h"
#include "edoc/dialogs/U_eDocCancelamento.h"
#include "edoc/factory/U_RetornoManager.h"
#include "edoc/nativo/U_eDoc_Nativo.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FusoHorario.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/GridCx.h"
#include "platform/ui/RichEdit.h"
#include "platform/ui/StdCtrls.h"
#include "platform/rtl/Relogio.h"

namespace {

// The bytes of what() are taken as UTF-8, which keeps the accented Portuguese messages readable.
QString Mensagem(const std::exception& e) {
    return QString::fromUtf8(e.what());
}

// The two-character break stands first in the pattern, so it counts once: "a\r\nb\nc" gives three
// lines, not four. An empty text gives a list holding one empty string, not an empty list, so a
// test on the list alone does not tell that there was no text.
QStringList Linhas(const QString& texto) {
    return texto.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
}

// The event's moment: the current instant on the clock of the issuer's state, with its offset.
QString DataHoraEvento(const QString& fuso) {
    return rtl::DataHoraComFuso(fuso);
}

// An event's transaction: begun when none is open, undone unless committed.
struct TransacaoEvento {
    // Joins a transaction that is already open instead of starting a second one. From then on the
    // guard treats it as its own: Commit and the destructor act on it just the same.
    explicit TransacaoEvento(data::Database& banco) : banco(banco) {
        if (!banco.InTransaction()) banco.StartTransaction();
    }
    // Does nothing after Commit, since no transaction is open by then. On an exception it undoes
    // the event's writes while the stack unwinds.
    ~TransacaoEvento() {
        if (banco.InTransaction()) banco.Rollback();
    }
    void Commit() {
        if (banco.InTransaction()) banco.Commit();
    }
    // Held by reference, so the database must outlive the guard.
    data::Database& banco;
};

}  // namespace

// ---------------------------------------------------------------- opening

void TF_eDoc_Nativo::gerenciarMDFe() {
    // The screen is shared by several kinds of document, so the other tabs are hidden before the
    // MDF-e tab is shown and made active.
    for (ui::TabSheet* t : {TabSheetCTe, TabSheetNFSe, TabSheetOrdemCompra, TabSheetRomaneio, TabSheetNFe,
                            TabSheetViagem, TabSheetDFe})
        t->SetTabVisible(false);
    TabSheetMDFe->SetTabVisible(true);
    PageControl1->SetActivePage(TabSheetMDFe);
    // The element type is written out because a braced list in a range loop must have one type for
    // all its items. The tab list above does without it, as its items are all TabSheet pointers.
    for (ui::Control* b : std::initializer_list<ui::Control*>{Panel4, btnEncerra, btnPreview, btnExporta})
        b->SetVisible(true);
    for (ui::Control* b :
         std::initializer_list<ui::Control*>{btnInserirCondutor, btnComprovante, btnInutiliza, btnDocumentos,
                                             btnTermoCompromisso, BtnCertificados, btnExportaRomaneioExcel,
                                             btnObservacoesRomaneio, btnObservacoesCompraGado, btnDesfazer})
        b->SetVisible(false);
    LblDanfeDacte->SetCaption(QStringLiteral("DAMDFE"));
    LblDanfeDacte->SetLeft(350);
    btnPreview->SetLeft(LblDanfeDacte->Left());
    // The print button stands 5 to the right of the preview button: with that one at 350 and 75
    // wide, it lands at 430. With the preview button hidden it takes that button's place.
    btnImprime->SetLeft(btnPreview->Visible() ? btnPreview->Left() + btnPreview->Width() + 5
                                              : btnPreview->Left());
    // Closed first so that opening runs the query again and does not show the rows of an earlier
    // visit.
    Q_MDFe.Close();
    Q_MDFe.Open();
    if (Q_MDFe.IsEmpty()) {
        ui::MessageDlg(QStringLiteral("Nenhum documento eletrônico (Próprio) a ser gerenciado"),
                       ui::mtWarning, {ui::mbOK});
        // Leaves before ShowModal, so with no MDF-e the screen does not open at all.
        return;
    }
    // The company of the first row rules the parameters for the whole screen. This must come
    // before Q_Parametros is read for the contingency reasons below.
    abreParametros(Q_MDFe.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat());
    VerificaVencimentoCertificado(QStringLiteral("mdfe"));
    if (!Q_Parametros.IsEmpty())
        carregarMotivosContingencia(
            Q_Parametros.FieldByName(QStringLiteral("EDOC_MOTIVOS_CONTINGENCIA"))->AsString());
    // The list is filled before a mode is picked in it, so that there is an entry to stand on.
    carregarModosMDFe();
    // The mode list shows the component's current mode.
    posicionarModo(spdMDFe.ModoOperacao);
    statusServicoMDFe();
    // The reason for contingency is asked for only outside the normal mode.
    GroupBoxMotivoContingencia->SetVisible(spdMDFe.ModoOperacao != edocs::moNormal);
    lblAmbiente->SetCaption(spdMDFe.Ambiente == edocs::akProducao ? QStringLiteral("Produção")
                                                                  : QStringLiteral("Homologação"));
    // Comes last because it holds the method until the screen is closed; whatever the user should
    // see must be set before it.
    ShowModal();
}

// ---------------------------------------------------------------- send

void TF_eDoc_Nativo::transmitirMDFe(data::Query& selecao) {
    // This overload only enters the façade with its checks; the one that also takes a
    // TRetornoManager does the sending.
    enviarMDFeFacade(selecao);
}

// Checks the notes and the selection, sends, and selects the rows again. An ordinary error while
// sending ends here as a red log line, while an abort goes on to the caller, both after the
// reselection. The notes query stands outside the try, so its own failure reaches the caller.
void TF_eDoc_Nativo::enviarMDFeFacade(data::Query& selecao) {
    {
        // Every selected MDF-e's loading list must have its notes settled; the first one found stops
        // the whole send.
        data::Query Q(&Data_Base(), QStringLiteral("Q_VerificaNotasRomaneioMDFe"));
        // The rows returned are the offenders. NVL turns a missing state into a space because NOT
        // IN against null is not true in SQL, and a note without a state would slip through. State
        // D is excused only with form 2: D with form 1 stops the send. The MDF-e are those filed
        // in CLAUSULA_IN under key 1, not read from selecao.
        Q.SQL().Add(QStringLiteral(
            "SELECT M.NUMERO_MDFE, F.NUMERO_DOCUMENTO FROM VELDA_FIS.MDFE M JOIN VELDA_MAT.NOTA_SAIDA N ON "
            "M.SEQUENCIAL_ROMANEIO = N.SEQUENCIAL_ROMANEIO JOIN VELDA_NFE.NOTA_FISCAL F ON N.ID_NOTA_FISCAL "
            "= "
            "F.ID_NOTA_FISCAL WHERE M.ID_MDFE IN (SELECT NUMERO FROM VELDA.CLAUSULA_IN WHERE CHAVE = 1) AND "
            "NVL(F.SITUACAO, ' ') NOT IN ('A', 'T', 'C') AND NOT (NVL(F.SITUACAO, ' ') = 'D' AND "
            "NVL(F.FORMA_EMISSAO, 0) = 2) ORDER BY M.NUMERO_MDFE, F.NUMERO_DOCUMENTO"));
        Q.Open();
        if (!Q.IsEmpty()) {
            // The ordering makes this the lowest MDF-e number among the offenders.
            ui::MessageDlg(
                QStringLiteral("Atenção! Não foi possível transmitir MDFe: Documento ") +
                    Q.FieldByName(QStringLiteral("NUMERO_MDFE"))->AsString() +
                    QStringLiteral("\rPossui nota(s) em que a situação não está Autorizada, Cancelada "
                                   "ou Contingência."),
                ui::mtWarning, {ui::mbOK});
            return;
        }
    }
    try {
        if (!validarSelecaoMDFe(QStringLiteral("E"))) return;
        // Cleared only after both checks, so a refused send leaves the earlier progress text on
        // screen.
        RichProgresso->Clear();
        TRetornoManager retorno;
        transmitirMDFe(selecao, retorno);
        exibirLog(QString(), ui::clBlack);
        reselecionarMDFe(selecao);
    } catch (const rtl::EAbort&) {
        reselecionarMDFe(selecao);
        throw;
    } catch (const std::exception& e) {
        reselecionarMDFe(selecao);
        exibirLog(Mensagem(e), ui::clRed);
    }
}

// The same sending without the façade's checks or its handling of errors, which go to the caller.
// After several MDF-e the result is that of the last one sent; with none found in the selection it
// stays as created.
TRetornoManager TF_eDoc_Nativo::enviarLoteMDFe(data::Query& selecao) {
    TRetornoManager retorno;
    transmitirMDFe(selecao, retorno);
    return retorno;
}

// Takes the MDF-e one at a time: each is marked as in processing, built, converted, signed, sent
// and written back before the next begins. A failure ends the loop, but the results of the earlier
// ones are already stored. The mails go out only when the whole loop has ended without an
// exception.
void TF_eDoc_Nativo::transmitirMDFe(data::Query& selecao, TRetornoManager& retorno) {
    try {
        exibirLog(QStringLiteral("Montando lote de envio MDFe..."), ui::clBlack);
        const double numeroLote = numeroLoteMDFe();
        // Groups are expanded before the records are listed, and rows that are not data, such as
        // group headings, are dropped by IsData.
        cxGridDBTVMDFe->ViewData.Expand(true);
        selecao.First();
        // The grid's rows in the order shown, each one's MDF-e found in the selection by its key.
        const ui::GridColumn* colId = cxGridDBTVMDFe->GetColumnByFieldName(QStringLiteral("ID_MDFE"));
        // The keys are copied before the first sending, so the loop does not depend on the grid's
        // records while states are being written.
        QList<double> ordem;
        for (int i = 0; i < cxGridDBTVMDFe->ViewData.RecordCount(); ++i) {
            ui::GridViewRecord linha = cxGridDBTVMDFe->ViewData.Records(i);
            if (linha.IsData()) ordem << linha.Values(colId->Index()).toDouble();
        }
        for (double idLinha : ordem) {
            // The grid may show MDF-e that are not selected, and those are skipped here. Locate
            // also moves the selection to the row whose fields are read below.
            if (!selecao.Locate(QStringLiteral("ID_MDFE"), idLinha)) continue;
            // The format line must open the text; the lines built by montarTX2MDFe follow it.
            QStringList tx2{QStringLiteral("Formato=tx2")};
            TMDFe mdfe;
            mdfe.id_mdfe = selecao.FieldByName(QStringLiteral("ID_MDFE"))->AsFloat();
            const QString chave = selecao.FieldByName(QStringLiteral("CHAVE_ACESSO"))->AsString();
            const QString numero =
                QString::number(selecao.FieldByName(QStringLiteral("NUMERO_MDFE"))->AsInteger());
            setarFormaEmissaoMDFe(mdfe);
            // Marked before anything leaves, so an MDF-e whose reply is lost stays in processing
            // and can go through the resolve.
            setarSituacaoMDFeProcessamento(mdfe.id_mdfe);
            montarTX2MDFe(mdfe, numeroLote);
            tx2 << mdfe.MDFe;
            exibirLog(QStringLiteral("MDFe ") + numero + QStringLiteral(" adicionado ao lote."), ui::clBlack);
            exibirLog(QStringLiteral("Enviando Lote...aguardando retorno da SEFAZ"), ui::clBlack);
            const QString xml = spdMDFe.ConverterTx2ParaXml(tx2.join(QStringLiteral("\r\n")));
            // The signature covers the XML's content, so nothing may alter the text between
            // signing and sending.
            const QString assinado = spdMDFe.AssinarMDFe(xml);
            const QString resposta = spdMDFe.EnviarMDFeSincrono(assinado);
            validaException(resposta);
            TRetornoManager envio;
            LeRetornoEnvio(resposta, envio);
            // A reply without a key falls back on the key of the row, so the steps after it still
            // have one.
            if (envio.chaveAcesso.isEmpty()) envio.chaveAcesso = chave;
            const QString arquivo = spdMDFe.DiretorioXmlDestinatario + chave + QStringLiteral("-mdfe.xml");
            // The file is optional: when absent, no XML is stored here and envio keeps what the
            // reply gave. A file that exists but cannot be opened is an error and ends the send.
            if (QFileInfo::exists(arquivo)) {
                QFile f(arquivo);
                if (!f.open(QIODevice::ReadOnly))
                    throw rtl::Exception(QStringLiteral("Não foi possível abrir o arquivo %1.").arg(arquivo));
                const QStringList linhas = Linhas(QString::fromUtf8(f.readAll()));
                gravarXmlMDFe(mdfe.id_mdfe, linhas);
                envio.XML = linhas;
            }
            // Only the second entry means FS-DA; any other index, -1 for no choice included,
            // counts as Normal.
            const QString modo =
                comboModo->ItemIndex() == 1 ? QStringLiteral("FS-DA") : QStringLiteral("Normal");
            TRetornoManager resultado;
            tratarContingenciaRetorno(mdfe.id_mdfe, envio, modo, false, resultado);
            // resultado starts blank, so the XML just read is carried over when the contingency
            // step leaves none.
            if (resultado.XML.isEmpty()) resultado.XML = envio.XML;
            // With false, a reply in state D does not send the MDF-e back to typing; only the
            // resolve may do that.
            gravarRetornoMDFe(resultado, false);
            exibirRetornoMDFe(resultado);
            retorno = resultado;
        }
    } catch (const rtl::EAbort&) {
        throw;
    } catch (const std::exception& e) {
        // Raised again as rtl::Exception with the same text, so callers meet one type whatever
        // failed inside.
        throw rtl::Exception(Mensagem(e));
    }
    // The selection is asked for again after the write-back, since the mail loop goes by each
    // row's state and sends only for A.
    data::Query* enviados = selecionarMDFe();
    verificaSelecaoReenviarEmailMDFe(*enviados, true);
    gerenciaReenvioEmailsMDFe(*enviados, true);
}

// ---------------------------------------------------------------- write-back

void TF_eDoc_Nativo::gravarRetornoMDFe(const TRetornoManager& r, bool permiteDigitacao) {
    // Picks the writer by the state letter of the reply. A letter outside this list writes
    // nothing, and so does D without permiteDigitacao: an MDF-e that gets D while being sent stays
    // in processing, as the send had marked it.
    const QString& s = r.situacao;
    if (s == QLatin1String("E"))
        setarSituacaoMDFeEncerrado(r);
    else if (s == QLatin1String("A"))
        setarSituacaoMDFeAutorizado(r);
    else if (s == QLatin1String("G"))
        setarSituacaoMDFeDenegado(r.id_documento);
    else if (s == QLatin1String("C"))
        setarSituacaoMDFeCancelado(r.id_documento, r.chaveAcesso, r.XML, r.dataCancelamento);
    else if (s == QLatin1String("P"))
        setarSituacaoMDFeProcessamento(r.id_documento);
    else if (s == QLatin1String("D") && permiteDigitacao)
        setarSituacaoMDFeDigitacao(r.id_documento);
}

// Only resolve equal to 1 lets state D return the MDF-e to typing; 0 or 2 act as the send does.
void TF_eDoc_Nativo::atualizarSituacaoMDFe(TRetornoManager& retorno, int resolve) {
    gravarRetornoMDFe(retorno, resolve == 1);
}

void TF_eDoc_Nativo::gravarXmlMDFe(double id_mdfe, const QStringList& xml) {
    const QString texto = xml.join(QStringLiteral("\r\n"));
    // Returns before the update so that an empty reply does not wipe the stored XML. Testing the
    // joined text also catches a list made of one empty line.
    if (texto.isEmpty()) return;
    try {
        data::Query Q(&Data_Base());
        // The COMMIT inside the block ends the session's whole transaction in Oracle, along with
        // whatever else was pending. Calling this while a TransacaoEvento is open would take the
        // rollback away from it.
        Q.SQL().Add(QStringLiteral(
            "BEGIN UPDATE VELDA_FIS.MDFE SET ARQUIVO_MDFE = :XML WHERE ID_MDFE = :ID; COMMIT; END;"));
        // Bound as a memo because an XML can be longer than an ordinary string parameter takes.
        Q.ParamByName(QStringLiteral("XML"))->SetAsMemo(texto);
        Q.ParamByName(QStringLiteral("ID"))->SetAsFloat(id_mdfe);
        Q.ExecSQL();
    } catch (const std::exception& e) {
        throw rtl::Exception(QStringLiteral("Problemas ao setar o XML no MDFe!\r") + Mensagem(e));
    }
}

// Writes a cancellation learned from a reply that gravarRetornoMDFe handles; one asked for on this
// screen is written by validaRetornoCancelamentoMDFe. The row is found by id_mdfe alone, and the
// access key is left unnamed because it takes no part.
void TF_eDoc_Nativo::setarSituacaoMDFeCancelado(double id_mdfe, const QString&,
                                                const QStringList& pXmlCancelamento,
                                                const QString& dataCancelamento) {
    const QString xml = pXmlCancelamento.join(QStringLiteral("\r\n"));
    try {
        data::Query Q(&Data_Base());
        // The inner block exists for its handler: replication mode is switched off on success and
        // on error alike, and RAISE then hands the error on. Without that, a failed update would
        // leave the session in the mode. The date must come as DD/MM/YYYY HH24:MI:SS, and an empty
        // one stores no date.
        Q.SQL().Add(QStringLiteral(
            "BEGIN BEGIN VELDA.PKG_RPL.ENABLE_REPLICATION_MODE; UPDATE VELDA_FIS.MDFE SET SITUACAO_MDFE = "
            "'C', "
            "USUARIO_CANCELAMENTO = USER, XML_CANCELAMENTO = CASE WHEN :TEM_XML = 1 THEN :XML ELSE "
            "XML_CANCELAMENTO END, DATA_CANCELAMENTO = TO_DATE(:DATA, 'DD/MM/YYYY HH24:MI:SS') WHERE ID_MDFE "
            "= :ID; "
            "COMMIT; VELDA.PKG_RPL.DISABLE_REPLICATION_MODE; EXCEPTION WHEN OTHERS THEN "
            "VELDA.PKG_RPL.DISABLE_REPLICATION_MODE; RAISE; END; END;"));
        // Sent as a separate flag so that a blank XML keeps the cancellation XML already stored
        // instead of replacing it.
        Q.ParamByName(QStringLiteral("TEM_XML"))->SetAsInteger(xml.trimmed().isEmpty() ? 0 : 1);
        Q.ParamByName(QStringLiteral("XML"))->SetAsMemo(xml);
        Q.ParamByName(QStringLiteral("DATA"))->SetAsString(dataCancelamento);
        Q.ParamByName(QStringLiteral("ID"))->SetAsFloat(id_mdfe);
        Q.ExecSQL();
    } catch (const std::exception& e) {
        throw rtl::Exception(QStringLiteral("Problemas ao setar a MDFe Cancelado\r") + Mensagem(e));
    }
}

// ---------------------------------------------------------------- resolve

void TF_eDoc_Nativo::resolverMDFeFacade(data::Query& selecao) {
    RichProgresso->Clear();
    // Judged by the form now in use on the screen, not row by row, and before the selection's own
    // check.
    if (retornaFormaEmissaoMDFe().codigo != 1) {
        ui::MessageDlg(QStringLiteral("Atenção! Somente é possível utilizar o Resolve no modo Normal!"),
                       ui::mtWarning, {ui::mbOK});
        return;
    }
    if (!validarSelecaoMDFe(QStringLiteral("R"))) return;
    try {
        // Every selected MDF-e, whatever row a check left the selection on.
        QList<QPair<double, QString>> manifestos;
        for (selecao.First(); !selecao.Eof(); selecao.Next())
            manifestos << qMakePair(selecao.FieldByName(QStringLiteral("ID_MDFE"))->AsFloat(),
                                    selecao.FieldByName(QStringLiteral("CHAVE_ACESSO"))->AsString());
        // resolverMDFe logs its ordinary errors itself, so one MDF-e that fails does not keep the
        // next from being consulted.
        for (const auto& [id, chave] : manifestos) {
            resolverMDFe(id, chave);
            exibirLog(QString(), ui::clBlack);
        }
        reselecionarMDFe(selecao);
    } catch (const rtl::EAbort&) {
        reselecionarMDFe(selecao);
        throw;
    } catch (const std::exception& e) {
        reselecionarMDFe(selecao);
        exibirLog(Mensagem(e), ui::clRed);
    }
}

// Consults the key, lets resolverPendente work on the answer, then writes and shows it. An
// ordinary failure becomes a red log line and the method returns retorno as far as it was filled,
// so a caller does not learn of it through an exception.
TRetornoManager TF_eDoc_Nativo::resolverMDFe(double id_mdfe, const QString& chave) {
    TRetornoManager retorno;
    try {
        exibirLog(QStringLiteral("Consultando MDFe ..."), ui::clBlack);
        consultarSituacaoMDFe(chave, retorno, id_mdfe);
        resolverPendente(id_mdfe, QStringLiteral("MDFe"), retorno);
        exibirLog(QStringLiteral("Processando retorno..."), ui::clBlack);
        // True lets state D return the MDF-e to typing, which the send does not allow.
        gravarRetornoMDFe(retorno, true);
        exibirRetornoMDFe(retorno);
    } catch (const rtl::EAbort&) {
        throw;
    } catch (const std::exception& e) {
        exibirLog(Mensagem(e), ui::clRed);
    }
    return retorno;
}

// Works in two steps: the reply is read into registro, and montarRetornoSefaz makes resultado from
// it. Both the resolve and the closing depend on it for the state they store.
void TF_eDoc_Nativo::consultarSituacaoMDFe(const QString& chave, TRetornoManager& resultado, double id_mdfe) {
    const QString resposta = spdMDFe.ConsultarMDFe(chave);
    TRetornoManager registro;
    try {
        LeRetornoConsultaSituacao(resposta, registro);
    } catch (const std::exception&) {
        // When the reader rejects the reply, the code, the protocol and the reason are picked from
        // its tags by hand. A reply without cStat gives nothing to pick, and the method goes on
        // with registro as the reader left it.
        if (resposta.contains(QLatin1String("cStat"))) {
            // Text that is no number becomes 0 instead of throwing again from inside the handler.
            registro.situacao = SituacaoPorCodigoRetorno(rtl::StrToIntDef(
                RetornaValorEntreTags(resposta, QStringLiteral("<cStat"), QStringLiteral("</cStat")), 0));
            registro.protocolo =
                RetornaValorEntreTags(resposta, QStringLiteral("<nProt"), QStringLiteral("</nProt"));
            registro.descricaoSituacao =
                RetornaValorEntreTags(resposta, QStringLiteral("<xMotivo"), QStringLiteral("</xMotivo"));
        }
    }
    // The key asked for is known even when the reply does not repeat it.
    if (registro.chaveAcesso.isEmpty()) registro.chaveAcesso = chave;
    montarRetornoSefaz(registro, id_mdfe, resultado);
}

// ---------------------------------------------------------------- cancellation

void TF_eDoc_Nativo::gerenciaCancelamentoMDFe(data::Query& selecao) {
    cancelarMDFeSelecionadas(selecao);
}

// The dialog is shown once for the whole selection, not once for each MDF-e. An exception from one
// of them ends the loop, and those cancelled before it stay cancelled, each having been committed
// on its own.
void TF_eDoc_Nativo::cancelarMDFeSelecionadas(data::Query& selecao) {
    F_eDocCancelamento->MemoJustificativaCancelamento->Clear();
    F_eDocCancelamento->validaReimpressao(QStringLiteral("0"));
    F_eDocCancelamento->ShowModal();
    // Read after the dialog closes; false leaves before any MDF-e is touched.
    if (!cancelamento_nota) return;
    QList<double> manifestos;
    for (selecao.First(); !selecao.Eof(); selecao.Next())
        manifestos << selecao.FieldByName(QStringLiteral("ID_MDFE"))->AsFloat();
    for (double id : manifestos) processarCancelamentoMDFe(id);
    reselecionarMDFe(selecao);
}

// Checks the state, marks the MDF-e as in processing, sends the event and lets
// validaRetornoCancelamentoMDFe judge and write the answer, with the commit as the last step.
void TF_eDoc_Nativo::processarCancelamentoMDFe(double id_mdfe) {
    data::Query Q(&Data_Base(), QStringLiteral("Q_CancelamentoMDFe"));
    // The left joins keep the MDF-e in the result even when its company or federal state has no
    // row; the time zone is then null.
    Q.SQL().Add(QStringLiteral(
                    "SELECT M.ID_MDFE, M.JUSTIFICATIVA_CANCELAMENTO, M.DATA_CANCELAMENTO, M.SITUACAO_MDFE, "
                    "M.CHAVE_ACESSO, M.EMITENTE_CNPJ CNPJ, NVL(M.DATA_CANCELAMENTO, SYSDATE) "
                    "DATA_CANCELAMENTO_MDFE, ") +
                QStringLiteral(
                    "UF.FUSO_HORARIO FUSO, M.NUMERO_PROTOCOLO PROTOCOLO FROM "
                    "VELDA_FIS.MDFE M LEFT JOIN VELDA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = M.CODIGO_EMPRESA "
                    "LEFT JOIN VELDA_MAT.ESTADO UF ON UF.UF = E.UF WHERE M.ID_MDFE = :ID_MDFE"));
    Q.ParamByName(QStringLiteral("ID_MDFE"))->SetAsFloat(id_mdfe);
    Q.Open();
    // Warns and returns instead of throwing, so the loop over the selection goes on with the next
    // MDF-e.
    if (Q.FieldByName(QStringLiteral("SITUACAO_MDFE"))->AsString() != QLatin1String("A")) {
        ui::MessageDlg(
            QStringLiteral("Atenção! Somente é permitido cancelar uma MDFe na situação \"Autorizada\"!"),
            ui::mtWarning, {ui::mbOK});
        return;
    }
    setarSituacaoMDFeProcessamento(id_mdfe);
    exibirLog(QStringLiteral("Configurando Cancelamento..."), ui::clBlack);
    // Declared outside the try so that it lasts until the commit at the end; leaving by exception
    // before that rolls back.
    TransacaoEvento transacao(Data_Base());
    try {
        exibirLog(QStringLiteral("Carregando dados Cancelamento..."), ui::clBlack);
        exibirLog(QStringLiteral("Recebendo Retorno..."), ui::clBlack);
        auto texto = [&Q](const char* campo) {
            return Q.FieldByName(QString::fromLatin1(campo))->AsString();
        };
        const QString resposta =
            spdMDFe.CancelarMDFe(texto("CHAVE_ACESSO"), texto("PROTOCOLO"), justificativa,
                                 DataHoraEvento(texto("FUSO")), QStringLiteral("1"), texto("FUSO"));
        TRetornoManager r;
        LeRetornoEventoCancelamento(resposta, r);
        // In an event's reply, situacao carries the numeric return code and not a state letter,
        // which is why it is passed as the code and compared with 135.
        validaRetornoCancelamentoMDFe(r.protocoloCancelamento, r.situacao, r.descricaoSituacao, justificativa,
                                      id_mdfe, r.dataCancelamento);
    } catch (const rtl::EAbort&) {
        throw;
    } catch (const std::exception& e) {
        throw rtl::Exception(Mensagem(e));
    }
    transacao.Commit();
}

// Any code but 135 throws with the message received, before anything is written; a value returned
// from here is therefore 135.
QString TF_eDoc_Nativo::validaRetornoCancelamentoMDFe(const QString& p_numero_protocolo,
                                                      const QString& p_codigo_retorno_sefaz,
                                                      const QString& p_mensagem_cancelamento,
                                                      const QString& p_justificativa_cancelamento,
                                                      double id_mdfe, const QString& pDataCancelamento) {
    if (p_codigo_retorno_sefaz != QLatin1String("135")) throw rtl::Exception(p_mensagem_cancelamento);
    data::Query Q(&Data_Base());
    // Has no COMMIT, unlike the block in setarSituacaoMDFeCancelado: the caller's TransacaoEvento
    // decides whether the update stays.
    Q.SQL().Add(
        QStringLiteral("BEGIN UPDATE VELDA_FIS.MDFE SET NUMERO_PROTOCOLO_CANCELAMENTO = :PROTOCOLO, "
                       "JUSTIFICATIVA_CANCELAMENTO = :JUSTIFICATIVA, USUARIO_CANCELAMENTO = TRIM(USER), "
                       "DATA_CANCELAMENTO = TO_DATE(:DATA, 'DD/MM/YYYY HH24:MI:SS'), SITUACAO_MDFE = 'C' "
                       "WHERE ID_MDFE = :ID; END;"));
    Q.ParamByName(QStringLiteral("PROTOCOLO"))->SetAsString(p_numero_protocolo);
    Q.ParamByName(QStringLiteral("JUSTIFICATIVA"))->SetAsString(p_justificativa_cancelamento);
    Q.ParamByName(QStringLiteral("DATA"))->SetAsString(pDataCancelamento);
    Q.ParamByName(QStringLiteral("ID"))->SetAsFloat(id_mdfe);
    Q.ExecSQL();
    exibirLog(QString(), ui::clBlack);
    exibirLog(p_mensagem_cancelamento, ui::clGreen);
    return p_codigo_retorno_sefaz;
}

// ---------------------------------------------------------------- closing

void TF_eDoc_Nativo::gerenciaEncerramentoMDFe(data::Query& selecao) {
    encerrarMDFeSelecionadas(selecao);
}

// Asks for no justification, unlike the cancellation. The keys are copied first, so that the
// events do not run while the selection is being walked.
void TF_eDoc_Nativo::encerrarMDFeSelecionadas(data::Query& selecao) {
    QList<double> manifestos;
    for (selecao.First(); !selecao.Eof(); selecao.Next())
        manifestos << selecao.FieldByName(QStringLiteral("ID_MDFE"))->AsFloat();
    for (double id : manifestos) processarEncerramentoMDFe(id);
    reselecionarMDFe(selecao);
}

// Sends the closing event, commits, then consults the key and takes the state from that answer,
// not from the event's reply. The row is not marked as in processing beforehand, so a failed
// closing leaves its state alone.
void TF_eDoc_Nativo::processarEncerramentoMDFe(double id_mdfe) {
    data::Query Q(&Data_Base(), QStringLiteral("Q_EncerramentoMDFe"));
    Q.SQL().Add(
        QStringLiteral("SELECT M.ID_MDFE, M.DATA_ENCERRAMENTO, M.SITUACAO_MDFE, M.CHAVE_ACESSO, "
                       "M.EMITENTE_CNPJ CNPJ, ") +
        QStringLiteral("TO_CHAR(M.DATA_ENCERRAMENTO, 'YYYY-MM-DD') DATA_ENCERRAMENTO_MDFE, "
                       "M.NUMERO_PROTOCOLO, M.EMITENTE_UF_CODIGO_IBGE, "
                       "M.EMITENTE_MUNICIPIO_CODIGO, UF.FUSO_HORARIO FROM VELDA_FIS.MDFE M JOIN "
                       "VELDA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = M.CODIGO_EMPRESA JOIN VELDA_MAT.ESTADO UF "
                       "ON UF.UF = E.UF WHERE M.ID_MDFE = :ID_MDFE"));
    Q.ParamByName(QStringLiteral("ID_MDFE"))->SetAsFloat(id_mdfe);
    Q.Open();
    // The inner joins drop an MDF-e whose company or federal state has no row, and that empty
    // result gets the same warning as a wrong state.
    if (Q.IsEmpty() || Q.FieldByName(QStringLiteral("SITUACAO_MDFE"))->AsString() != QLatin1String("A")) {
        ui::MessageDlg(
            QStringLiteral("Atenção! Somente é permitido encerrar uma MDFe na situação \"Autorizada\"!"),
            ui::mtWarning, {ui::mbOK});
        return;
    }
    exibirLog(QStringLiteral("Configurando Encerramento..."), ui::clBlack);
    TransacaoEvento transacao(Data_Base());
    try {
        auto texto = [&Q](const char* campo) {
            return Q.FieldByName(QString::fromLatin1(campo))->AsString();
        };
        const QString chave = texto("CHAVE_ACESSO");
        // Closed today unless a closing day was kept: today on the clock of the issuer's state.
        const QString fuso = texto("FUSO_HORARIO");
        // TO_CHAR gives the kept day as year, month, day, and the default uses the same layout.
        // The zone matters near midnight: 23:30 at -04:00 is already 00:30 of the next day at
        // -03:00.
        QString encerramento = texto("DATA_ENCERRAMENTO_MDFE");
        if (encerramento.isEmpty())
            encerramento = rtl::AgoraNoFuso(fuso).toString(QStringLiteral("yyyy-MM-dd"));
        exibirLog(QStringLiteral("Carregando dados Encerramento..."), ui::clBlack);
        exibirLog(QStringLiteral("Recebendo Retorno..."), ui::clBlack);
        const QString resposta =
            spdMDFe.EncerrarMDFe(chave, texto("NUMERO_PROTOCOLO"), DataHoraEvento(fuso), QStringLiteral("1"),
                                 encerramento, texto("EMITENTE_UF_CODIGO_IBGE"),
                                 texto("EMITENTE_MUNICIPIO_CODIGO"), texto("FUSO_HORARIO"), QString());
        validaException(resposta);
        exibirLog(QStringLiteral("Processando retorno..."), ui::clBlack);
        // Committed before the consult, so a failure there finds no open transaction for the guard
        // to undo.
        transacao.Commit();
        TRetornoManager r;
        consultarSituacaoMDFe(chave, r, id_mdfe);
        // Any other state is shown but not stored, so the row stays at A and the closing can be
        // asked for again.
        if (r.situacao == QLatin1String("E")) setarSituacaoMDFeEncerrado(r);
        exibirRetornoMDFe(r);
    } catch (const rtl::EAbort&) {
        throw;
    } catch (const std::exception& e) {
        // The dialog only points the user to the progress field; the cause travels on in the
        // exception.
        ui::MessageDlg(
            QStringLiteral("Ocorreu um erro durante o Encerramento da MDFe.\rVerifique a mensagem destacada "
                           "em vermelho no campo \"Progresso\" !"),
            ui::mtError, {ui::mbOK});
        throw rtl::Exception(Mensagem(e));
    }
}

// ---------------------------------------------------------------- mail

void TF_eDoc_Nativo::verificaSelecaoReenviarEmailMDFe(data::Query& selecao, bool pEnviandoAposAutorizacao) {
    // The check is for mails asked for by hand. After a send the mail loop skips the MDF-e that
    // are not authorised by itself, without a message.
    if (pEnviandoAposAutorizacao) return;
    int quantidade = 0;
    QStringList recusados;
    // Walks from the current row, not from the first, so the selection must arrive standing on its
    // first row. It ends past the last one, and the mail loop goes back with First.
    for (; !selecao.Eof(); selecao.Next()) {
        ++quantidade;
        if (selecao.FieldByName(QStringLiteral("SITUACAO_MDFE"))->AsString() != QLatin1String("A"))
            recusados << selecao.FieldByName(QStringLiteral("NUMERO_MDFE"))->AsString();
    }
    if (!recusados.isEmpty()) {
        ui::MessageDlg(
            QStringLiteral("Para a(s) mdfe(s) ") + recusados.join(QLatin1Char(',')) +
                QStringLiteral(" selecionada(s) não é permitido envio de email! Somente é permitido "
                               "enviar e-mail de MDFes Autorizadas! "),
            ui::mtWarning, {ui::mbOK});
        // One MDF-e that is not authorised stops the whole resend, the authorised ones included.
        rtl::Abort();
    }
    if (quantidade == 0) {
        ui::MessageDlg(QStringLiteral("Atenção! Selecione uma MDFe para prosseguir! "), ui::mtWarning,
                       {ui::mbOK});
        rtl::Abort();
    }
}

// The flag also decides the log: mails sent after authorisation stay quiet, and those asked for by
// hand report each step. In the second case the states are not tested here, because
// verificaSelecaoReenviarEmailMDFe has to run first.
void TF_eDoc_Nativo::gerenciaReenvioEmailsMDFe(data::Query& selecao, bool pEnviandoAposAutorizacao) {
    for (selecao.First(); !selecao.Eof(); selecao.Next()) {
        if (pEnviandoAposAutorizacao &&
            selecao.FieldByName(QStringLiteral("SITUACAO_MDFE"))->AsString() != QLatin1String("A"))
            continue;
        const data::Field* arquivo = selecao.FindField(QStringLiteral("ARQUIVO_MDFE"));
        const QStringList xml = arquivo ? Linhas(arquivo->AsString()) : QStringList();
        enviarEmailMDFeAnexos(selecao.FieldByName(QStringLiteral("CHAVE_ACESSO"))->AsString(),
                              selecao.FieldByName(QStringLiteral("ID_MDFE"))->AsFloat(),
                              selecao.FieldByName(QStringLiteral("NUMERO_MDFE"))->AsString(),
                              selecao.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat(), xml,
                              !pEnviandoAposAutorizacao);
    }
}

// Writes the XML and the PDF to temporary files named by the access key, then sends both to each
// address. Making the files stands outside the try, so a failure there reaches the caller, while
// one in the query or the mailing ends here and is shown only when log is true.
void TF_eDoc_Nativo::enviarEmailMDFeAnexos(const QString& chave, double id_mdfe, const QString& numero,
                                           double empresa, const QStringList& xml, bool log) {
    const QString pdf = GetNomeDiretorioTemp() + chave + QStringLiteral(".pdf");
    const QString arquivoXml = GetNomeDiretorioTemp() + chave + QStringLiteral(".xml");
    {
        // The inner block closes the file, so the XML is fully on disk before the component is
        // given its path.
        QFile f(arquivoXml);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw rtl::Exception(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(arquivoXml));
        f.write(xml.join(QStringLiteral("\r\n")).toUtf8());
    }
    // Drawn from the same text as the file just written, so the two attachments agree.
    spdMDFe.ExportarMDFe(xml.join(QStringLiteral("\r\n")), QString(), pdf, 1);
    try {
        const QString assunto = QStringLiteral("Envio de Manifesto Eletrônico de Documentos Fiscais");
        const QString texto =
            QStringLiteral("Segue em anexo o XML e o PDF do Manifesto Eletrônico de Documentos Fiscais");
        if (log) {
            exibirLog(QStringLiteral("Configurando envio de email..."), ui::clBlack);
            exibirLog(QStringLiteral("Carregando parâmetros..."), ui::clBlack);
        }
        data::Query Q(&Data_Base(), QStringLiteral("Q_MDFeEmail"));
        // Addresses come from four groups: receivers of the CT-e carried, receivers of the notes
        // carried, receivers of documents that are neither, and the issuer. DISTINCT sends one
        // mail to an address shared by two of them. A company without a row in PARAMETROS gives no
        // rows, and so no mail.
        Q.SQL().Add(QStringLiteral(
            "SELECT DISTINCT EM.EMAIL, P.SERVIDOR_SMTP, P.EMAIL_REMETENTE, P.PORTA_SMTP, P.USUARIO_AUT_SMTP, "
            "P.SENHA_EMAIL FROM VELDA_VEN.ENTIDADE_EMAIL EM, VELDA_NFE.PARAMETROS P WHERE P.CODIGO_EMPRESA = "
            ":CODIGO_EMPRESA AND EM.TIPO_MAIL = 'FA' AND EM.ID_ENTIDADE IN (SELECT "
            "C.ID_ENTIDADE_DESTINATARIO FROM "
            "VELDA_FIS.MDFE_DOCUMENTO D JOIN VELDA_FIS.CTE C ON C.ID_CTE = D.ID_CTE WHERE D.ID_MDFE = "
            ":ID_MDFE UNION "
            "SELECT N.ID_ENTIDADE_DEST FROM VELDA_FIS.MDFE_DOCUMENTO D JOIN VELDA_NFE.NOTA_FISCAL N ON "
            "N.ID_NOTA_FISCAL = D.ID_NOTA_FISCAL WHERE D.ID_MDFE = :ID_MDFE UNION SELECT "
            "D.ID_ENTIDADE_DESTINATARIO "
            "FROM VELDA_FIS.MDFE_DOCUMENTO D WHERE D.ID_MDFE = :ID_MDFE AND D.ID_CTE IS NULL AND "
            "D.ID_NOTA_FISCAL IS "
            "NULL AND D.ID_ENTIDADE_DESTINATARIO IS NOT NULL UNION SELECT M.ID_ENTIDADE_EMITENTE FROM "
            "VELDA_FIS.MDFE M "
            "WHERE M.ID_MDFE = :ID_MDFE) ORDER BY EM.EMAIL"));
        Q.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(empresa);
        Q.ParamByName(QStringLiteral("ID_MDFE"))->SetAsFloat(id_mdfe);
        Q.Open();
        for (; !Q.Eof(); Q.Next()) {
            if (log) exibirLog(QStringLiteral("Enviando email..."), ui::clBlack);
            auto campo = [&Q](const char* nome) {
                return Q.FieldByName(QString::fromLatin1(nome))->AsString();
            };
            const QString email = campo("EMAIL");
            // A reference to the component's own settings, so what is set here stays in it after
            // the loop.
            edocs::TspdEmailSettings& s = spdMDFe.EmailSettings;
            s.ServidorSmtp = campo("SERVIDOR_SMTP");
            s.Porta = Q.FieldByName(QStringLiteral("PORTA_SMTP"))->AsInteger();
            s.EmailRemetente = campo("EMAIL_REMETENTE");
            s.Usuario = campo("USUARIO_AUT_SMTP");
            s.Senha = campo("SENHA_EMAIL");
            s.EmailDestinatario = email;
            // Emptied for each mail so that copies set for an earlier one do not go along.
            s.CC.clear();
            s.CCo.clear();
            s.Assunto = assunto;
            s.Mensagem = texto;
            spdMDFe.EnviaEmailXMLMDFe(arquivoXml, pdf, email);
            if (log) {
                exibirLog(QStringLiteral("Recuperando retorno..."), ui::clBlack);
                exibirLog(QStringLiteral("! MDFe: ") + numero + QStringLiteral(" ! Destinatário :") + email,
                          ui::clGreen);
            }
        }
    } catch (const rtl::EAbort&) {
        throw;
    } catch (const std::exception& e) {
        // The error stops the remaining addresses of this MDF-e, but the caller's loop goes on
        // with the next MDF-e.
        habilitarBotoes(true, true);
        if (log) exibirLog(Mensagem(e), ui::clRed);
    }
}

// ---------------------------------------------------------------- DAMDFE

void TF_eDoc_Nativo::previewMDFe() {
    // Its destructor enables the buttons again on every way out, the early returns and exceptions
    // included, so no exit below has to do it.
    struct Destrava {
        TF_eDoc* tela;
        ~Destrava() { tela->habilitarBotoes(true, true); }
    } destrava{this};
    habilitarBotoes(false, false);
    data::Query* selecao = selecionarMDFe();
    if (selecao->IsEmpty()) {
        ui::MessageDlg(QStringLiteral("Nenhum Documento Selecionado para ser Impresso!"), ui::mtWarning,
                       {ui::mbOK});
        return;
    }
    QStringList naoImpressos;
    QStringList arquivos;
    for (selecao->First(); !selecao->Eof(); selecao->Next()) {
        const QString situacao = selecao->FieldByName(QStringLiteral("SITUACAO_MDFE"))->AsString();
        // State P with form 1 is left out and named at the end; state P with form 2 is exported
        // like an authorised one.
        if (situacao != QLatin1String("E") && situacao != QLatin1String("A") &&
            situacao != QLatin1String("C") &&
            selecao->FieldByName(QStringLiteral("FORMA_EMISSAO"))->AsInteger() == 1) {
            naoImpressos << selecao->FieldByName(QStringLiteral("NUMERO_MDFE"))->AsString();
            continue;
        }
        const QString arquivo = GetNomeDiretorioTemp() +
                                selecao->FieldByName(QStringLiteral("CHAVE_ACESSO"))->AsString() +
                                QStringLiteral(".pdf");
        const data::Field* xml = selecao->FindField(QStringLiteral("ARQUIVO_MDFE"));
        spdMDFe.ExportarMDFe(xml ? xml->AsString() : QString(), QString(), arquivo, 1);
        arquivos << arquivo;
    }
    const QString aviso = QStringLiteral("Os Documentos ") + naoImpressos.join(QStringLiteral(", ")) +
                          QStringLiteral(
                              " não serão impressos pois não se encontram Autorizados, Cancelados ou "
                              "Denegados!");
    // The selection has rows by now, so no PDF means that every one was left out and the text
    // names them all.
    if (arquivos.isEmpty()) {
        ui::MessageDlg(aviso, ui::mtWarning, {ui::mbOK});
        return;
    }
    // The PDFs made are opened even when some rows were left out.
    const QString juntado =
        JuntaPDFs(arquivos, QStringLiteral("MDFe") +
                                (RelogioLocal ? RelogioLocal() : rtl::AgoraLocal())
                                    .toString(QStringLiteral("ddMMyyyyhhmmss")) +
                                QStringLiteral(".pdf"));
    // Opened ahead of the warning, since a modal dialog would hold the file back until it was
    // closed.
    AbreArquivo(juntado);
    if (!naoImpressos.isEmpty())
        ui::MessageDlg(aviso + QStringLiteral("\rOS outros Documentos Selecionados foram impressos!"),
                       ui::mtWarning, {ui::mbOK});
}
