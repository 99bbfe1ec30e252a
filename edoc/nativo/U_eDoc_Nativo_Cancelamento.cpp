// Cancellation by event on the component back end: the NF-e and CT-e events sent through the components
// inside a transaction that holds the database cancellation and is committed only when the authority
// accepts, the cancelled state written back, and the dialog's answers collected by its callback.

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "core/U_DataModule_Library.h"
#include "core/U_VELDA.h"
#include "edoc/dialogs/U_eDocCancelamento.h"
#include "edoc/factory/U_RetornoManager.h"
#include "edoc/nativo/U_eDoc_Nativo.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FusoHorario.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/RichEdit.h"
#include "platform/ui/StdCtrls.h"

namespace {

QString Texto(const std::exception& e) {
    return QString::fromUtf8(e.what());
}

// The event's moment as the authority takes it: the current instant on the clock of the issuer's
// state, the zone given apart.
QString DataHoraEvento(const QString& fuso) {
    return rtl::DataHoraNoFuso(fuso);
}

// "2024-03-11T10:15:00-03:00" as "11/03/2024 10:15:00" on the clock of the issuer's state (its offset
// `fuso`), as the note keeps its cancellation.
QString DataHoraLocal(const QString& dhRegEvento, const QString& fuso) {
    // When the answer's offset differs from the issuer's, the hour moves:
    // "2024-03-11T10:15:00-03:00" for an issuer at -04:00 becomes "11/03/2024 09:15:00". The
    // result has to keep this day-first form, because the UPDATE statements read it back with the
    // mask dd/MM/YYYY HH24:MI:ss.
    return rtl::FormataNoFuso(dhRegEvento, fuso);
}

// The registration moment of the note's cancellation event in the authority's situation consult, as it
// wrote it (with its offset, the clock of the key's state); empty when the consult lists none.
QString RegistroCancelamentoNaConsulta(const QString& consulta) {
    // The class after the tag name accepts the tag with or without attributes but no longer tag
    // name. The lazy match ends each block at its own closing tag, and the dot option lets a block
    // run over line breaks.
    static const QRegularExpression evento(QStringLiteral("<retEvento[ >].*?</retEvento>"),
                                           QRegularExpression::DotMatchesEverythingOption);
    QString momento;
    for (auto it = evento.globalMatch(consulta); it.hasNext();) {
        const QString bloco = it.next().captured(0);
        // Other event types are passed over, so their registration moments cannot be taken for the
        // cancellation's. If several cancellation events are listed, the last one in the text
        // wins, as each match overwrites momento.
        if (!bloco.contains(QLatin1String("<tpEvento>110111</tpEvento>"))) continue;
        momento = RetornaValorEntreTags(bloco, QStringLiteral("<dhRegEvento"), QStringLiteral("</dhRegEvento>"));
    }
    return momento;
}

}  // namespace

std::unique_ptr<TF_eDocCancelamento> TF_eDoc_Nativo::criarDialogoCancelamento() {
    // The dialog gets pointers to two of this form's queries and a callback that captures this, so
    // it must not be used after the form is gone.
    return std::make_unique<TF_eDocNFeCancelamento>(
        this, &Q_NFeSelecionada, &Q_ParametrosVenda, tabVisivel(TabSheetRomaneio),
        [this](ui::Component& sender) { InformacoesDoCancelamento(sender); });
}

// Copies the dialog's answers into members of the form. Both gerencia methods and the per-document
// methods read them from there after ShowModal, not from the dialog. A sender of another type
// returns early and leaves the members as they were.
void TF_eDoc_Nativo::InformacoesDoCancelamento(ui::Component& sender) {
    auto* dialogo = dynamic_cast<TF_eDocNFeCancelamento*>(&sender);
    if (!dialogo) return;
    justificativa = dialogo->MemoJustificativaCancelamento->Text();
    reimprime = dialogo->vReimprime;
    // This flag is the gate for the whole run: the gerencia methods return on false as soon as the
    // dialog closes, and the per-document methods test it again before they open a transaction.
    cancelamento_nota = dialogo->vCancelar;
    motivo = dialogo->vMotivoCancelamento;
    id_recepcao_produto = dialogo->vRecepcaoFisica;
    sequencial_pedido_destino = dialogo->vPedidoDestino;
}

// ---------------------------------------------------------------- NF-e

void TF_eDoc_Nativo::gerenciaCancelamento(data::Query& selecao) {
    // The parameters are opened for the company in Q_Parametros when that query has a row,
    // otherwise for the active company. They must be open before UTILIZA_NFE is read further down.
    abreParametrosVenda(Q_Parametros.Active() && !Q_Parametros.IsEmpty()
                            ? Q_Parametros.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat()
                            : empresaAtiva());
    // The dialog is shown once per run, so one justification serves all selected notes. Clearing
    // the memo first keeps the text of an earlier run from being sent with this one.
    F_eDocCancelamento->MemoJustificativaCancelamento->Clear();
    F_eDocCancelamento->validaReimpressao(vNotaSaidaCancelamento);
    F_eDocCancelamento->ShowModal();
    if (!cancelamento_nota) return;
    // An empty parameter set counts as not using NF-e, so those notes take the path without an
    // event, cancelarNFeBancoSemEdoc.
    const bool utilizaNFe = !Q_ParametrosVenda.IsEmpty() &&
                            Q_ParametrosVenda.FieldByName(QStringLiteral("UTILIZA_NFE"))->AsInteger() != 0;
    // The ids are copied out before any note is processed, so the loop that cancels does not
    // depend on where the cursor of selecao stands meanwhile.
    QList<double> notas;
    for (selecao.First(); !selecao.Eof(); selecao.Next())
        notas << selecao.FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsFloat();
    // A note that is turned away by a check or refused by the authority just returns, and the next
    // one follows. An exception leaves the loop, so the remaining notes are not tried and the
    // reselection below is not reached.
    for (double id : notas) {
        if (utilizaNFe)
            cancelarNFeEvento(id);
        else
            cancelarNFeBancoSemEdoc(id);
    }
    reselecionarDocumentos(selecao);
}

// Checks the note, cancels it in the database inside an open transaction, sends the event, then
// asks the authority for the note's situation. Only a result of "C" commits; other results roll
// the database back. Errors are logged, shown and rethrown as ECancelamentoRegistrado, while an
// abort passes through silently.
void TF_eDoc_Nativo::cancelarNFeEvento(double id_nota) {
    data::Query Q_cancelamento(&Data_Base(), QStringLiteral("Q_cancelamento"));
    // The left joins keep the note in the result even when its company or state has no row;
    // FUSO_HORARIO is then null. DATA_CANCELAMENTO_NFE is the date already stored, or the
    // database's current time when there is none.
    Q_cancelamento.SQL().Add(QStringLiteral(
        "SELECT N.CHAVE_ACESSO, N.ID_NOTA_FISCAL, N.NUMERO_DOCUMENTO, N.SERIE, N.SITUACAO, "
        "N.JUSTIFICATIVA_CANCELAMENTO, N.DATA_EMISSAO, NVL(N.DATA_CANCELAMENTO, SYSDATE) "
        "DATA_CANCELAMENTO_NFE, "
        "N.NUMERO_PROTOCOLO, UF.FUSO_HORARIO FROM VELDA_NFE.NOTA_FISCAL N LEFT JOIN VELDA_FIS.EMPRESA M "
        "ON M.CODIGO_EMPRESA = N.CODIGO_EMPRESA LEFT JOIN VELDA_MAT.ESTADO UF ON UF.UF = M.UF "
        "WHERE N.ID_NOTA_FISCAL = :id_nota_fiscal"));
    Q_cancelamento.ParamByName(QStringLiteral("id_nota_fiscal"))->SetAsFloat(id_nota);
    Q_cancelamento.Open();
    if (Q_cancelamento.FieldByName(QStringLiteral("SITUACAO"))->AsString() != QLatin1String("A")) {
        ui::MessageDlg(
            QStringLiteral("Atenção! Somente é permitido cancelar uma nota fiscal eletrônica na situação "
                           "\"Autorizada\"!"),
            ui::mtWarning, {ui::mbOK});
        return;
    }
    QString descricao;
    // descricao is filled by the call and names the manifest's situation in the warning. Both
    // checks return before the note's state is touched, so a note turned away here needs no
    // undoing.
    if (existeMDFeVinculado(id_nota, 0, descricao)) {
        ui::MessageDlg(
            QStringLiteral(
                "Atenção! A Nota Fiscal não poderá ser cancelada pois está ligada a um MDFe que está "
                "com a situação \"") +
                descricao + QStringLiteral("\"!"),
            ui::mtWarning, {ui::mbOK});
        return;
    }
    setarSituacaoNFeProcessamento(id_nota);
    // The flag is a member, so it is read again after the call above. On false the method leaves
    // before a transaction is opened or anything is sent.
    if (!cancelamento_nota) return;
    const QString chave = Q_cancelamento.FieldByName(QStringLiteral("CHAVE_ACESSO"))->AsString();
    try {
        exibirLog(QStringLiteral("Configurando Cancelamento..."), ui::clBlack);
        // A transaction that is already open is joined, not nested. The Commit or Rollback below
        // then ends it too, together with whatever it already held.
        if (!Data_Base().InTransaction()) Data_Base().StartTransaction();
        // The database cancellation comes before the event on purpose of order: if it throws,
        // nothing has gone to the authority yet, and the handler at the end rolls back.
        cancelarNFeBanco(id_nota,
                         Q_cancelamento.FieldByName(QStringLiteral("DATA_CANCELAMENTO_NFE"))->Value());
        exibirLog(QStringLiteral("Carregando dados Cancelamento..."), ui::clBlack);
        exibirLog(QStringLiteral("Recebendo Retorno..."), ui::clBlack);
        // The issuer's offset is used twice, once to compute the event's moment and once as an
        // argument of its own. The CT-e call differs: there it is appended to the moment.
        const QString respostaEvento = spdNFe.CancelarNFeEvento(
            chave, Q_cancelamento.FieldByName(QStringLiteral("NUMERO_PROTOCOLO"))->AsString(), justificativa,
            DataHoraEvento(Q_cancelamento.FieldByName(QStringLiteral("FUSO_HORARIO"))->AsString()), 1,
            Q_cancelamento.FieldByName(QStringLiteral("FUSO_HORARIO"))->AsString(), QStringLiteral("1"));
        // Starts as the event's answer and is replaced only when ConsultarNF returns. In the inner
        // handler it therefore holds the event's answer if the consult itself threw, and the
        // consult's text if a later step did.
        QString ultima = respostaEvento;
        TRetornoManager resultado;
        try {
            ultima = spdNFe.ConsultarNF(chave);
            TRetornoManager registro;
            LeRetornoConsultaSituacao(ultima, registro);
            // registro holds what was read from the consult, and resultado is what the rest of the
            // method works with. If the consult lists no cancellation event, the date set by this
            // call stays.
            montarRetornoSefaz(registro, id_nota, resultado);
            // The consult's registration moment is the authority's (its clock, its offset): the note keeps
            // the same instant on the clock of the issuer's state.
            if (const QString registrado = RegistroCancelamentoNaConsulta(ultima); !registrado.isEmpty())
                resultado.dataCancelamento =
                    DataHoraLocal(registrado, Q_cancelamento.FieldByName(QStringLiteral("FUSO_HORARIO"))->AsString());
        } catch (const rtl::EAbort&) {
            // The abort goes on to the outer handler, which rolls back. This clause must stay
            // ahead of the general one, since the first handler that matches is the one that runs.
            throw;
        } catch (const std::exception&) {
            // Drops whatever the failed steps had already filled in. Only the branch below may
            // then set situacao again, and without it the test for "C" further down sends the
            // method to the rollback.
            resultado = TRetornoManager();
            if (ultima.contains(QLatin1String("135"))) {
                // The event's own answer.
                const QString info = RetornaValorEntreTags(ultima, QStringLiteral("<infEvento"),
                                                           QStringLiteral("</infEvento>"));
                resultado.id_documento = id_nota;
                resultado.chaveAcesso = chave;
                resultado.protocoloCancelamento =
                    RetornaValorEntreTags(info, QStringLiteral("<nProt"), QStringLiteral("</nProt>"));
                resultado.codigoRetorno =
                    RetornaValorEntreTags(info, QStringLiteral("<cStat"), QStringLiteral("</cStat>"));
                // A missing or non-numeric cStat becomes 0 before it is mapped. The situation that
                // comes out decides between commit and rollback below.
                resultado.situacao = SituacaoPorCodigoRetorno(rtl::StrToIntDef(resultado.codigoRetorno, 0));
                resultado.descricaoRetorno =
                    RetornaValorEntreTags(info, QStringLiteral("<xMotivo"), QStringLiteral("</xMotivo>"));
                resultado.dataCancelamento =
                    DataHoraLocal(RetornaValorEntreTags(info, QStringLiteral("<dhRegEvento"),
                                                        QStringLiteral("</dhRegEvento>")),
                                  Q_cancelamento.FieldByName(QStringLiteral("FUSO_HORARIO"))->AsString());
            }
        }
        QString xmlCancelamento;
        // The file is looked up by access key plus a fixed suffix in the component's folder. If it
        // is missing or cannot be opened, the text stays empty and the cancellation goes on.
        const QString arquivo = spdNFe.DiretorioXmlDestinatario + chave + QStringLiteral("-caneve.xml");
        if (QFileInfo::exists(arquivo)) {
            QFile f(arquivo);
            if (f.open(QIODevice::ReadOnly)) xmlCancelamento = QString::fromUtf8(f.readAll());
        }
        if (resultado.situacao != QLatin1String("C")) {
            // Undoes cancelarNFeBanco, which ran before the answer was known. This path throws
            // nothing, so the caller's loop goes on to the next note.
            Data_Base().Rollback();
            exibirLog(QString(), ui::clGreen);
            // The event refused: the note, the authority's code and its reason, in the family's result line.
            const QString evento = RetornaValorEntreTags(respostaEvento, QStringLiteral("<retEvento"),
                                                         QStringLiteral("</retEvento>"));
            // Read inside the retEvento block, because the answer also carries a cStat for the
            // batch as a whole, which says nothing about this event.
            const QString codigo = RetornaValorEntreTags(evento, QStringLiteral("<cStat"), QStringLiteral("</cStat>"));
            // Codes 135 and 155 get no red line, and neither does an answer without a code. For
            // document 1234 and code 573 the line reads "NFe: 000001234 : Código 573", two spaces,
            // then the reason.
            if (!codigo.isEmpty() && codigo != QLatin1String("135") && codigo != QLatin1String("155"))
                exibirLog(QStringLiteral("NFe: ") +
                              rtl::FormatFloat(QStringLiteral("000000000"),
                                               Q_cancelamento.FieldByName(QStringLiteral("NUMERO_DOCUMENTO"))->AsFloat()) +
                              QStringLiteral(" : Código ") + codigo + QStringLiteral("  ") +
                              RetornaValorEntreTags(evento, QStringLiteral("<xMotivo"), QStringLiteral("</xMotivo>")),
                          ui::clRed);
        } else {
            // From here the database cancellation is permanent. If one of the next calls throws,
            // the outer handler can no longer undo it, only report the error.
            Data_Base().Commit();
            // The event recorded the cancellation already: the package does not run a second time.
            setarSituacaoNFeCancelada(id_nota, resultado.protocoloCancelamento, resultado.dataCancelamento,
                                      xmlCancelamento, false);
            cancelarFaturamentoSupplierPay(id_nota);
            exibirLog(QString(), ui::clGreen);
        }
        exibirLog(resultado.descricaoRetorno, ui::clGreen);
    } catch (const rtl::EAbort&) {
        if (Data_Base().InTransaction()) Data_Base().Rollback();
        throw;
    } catch (const std::exception& e) {
        // Undone before the box: while it waits for the clerk, no other session's save waits on this one.
        if (Data_Base().InTransaction()) Data_Base().Rollback();
        // The reason in red first: the box points at it while it is up.
        exibirLog(Texto(e), ui::clRed);
        // UTILIZA_NFE chooses the wording of the box, so the parameters are opened here when they
        // are not open yet.
        if (!Q_ParametrosVenda.Active()) abreParametrosVenda(empresaAtiva());
        const bool utilizaNFe =
            !Q_ParametrosVenda.IsEmpty() &&
            Q_ParametrosVenda.FieldByName(QStringLiteral("UTILIZA_NFE"))->AsInteger() != 0;
        ui::MessageDlg(
            utilizaNFe
                ? QStringLiteral("Ocorreu um erro durante o cancelamento da NFe.\rVerifique a mensagem "
                                 "destacada em vermelho no campo \"Progresso\" !")
                : QStringLiteral("Ocorreu um erro durante o cancelamento da NFe.\rSegue abaixo o erro "
                                 "retornado.\r") +
                      Texto(e),
            ui::mtError, {ui::mbOK});
        // Thrown only after the log line and the box, so its type tells a caller that the clerk
        // has already seen this error. It also ends the loop in gerenciaCancelamento.
        throw ECancelamentoRegistrado(Texto(e));
    }
}

// Takes the values from an answer already read and passes true, so cancelarNFeBanco runs as part
// of this call. cancelarNFeEvento passes false because it has run it before.
void TF_eDoc_Nativo::setarSituacaoNFeCancelada(const TRetornoManager& r) {
    setarSituacaoNFeCancelada(r.id_documento, r.protocoloCancelamento, r.dataCancelamento, r.xmlDestinatario,
                              true);
}

void TF_eDoc_Nativo::setarSituacaoNFeCancelada(double id_nota, const QString& protocoloCancelamento,
                                               const QString& dataCancelamento,
                                               const QString& xmlDestinatario, bool executarPacote) {
    try {
        if (executarPacote) {
            // The date for the package is looked up afresh: the one stored on the note if there is
            // one, otherwise the database's current time. It is separate from dataCancelamento,
            // which the UPDATE below writes.
            data::Query Q_cancelamento(&Data_Base(), QStringLiteral("Q_cancelamento"));
            Q_cancelamento.SQL().Add(QStringLiteral(
                "SELECT NVL(DATA_CANCELAMENTO, SYSDATE) DATA_CANCELAMENTO_NFE FROM VELDA_NFE.NOTA_FISCAL "
                "WHERE ID_NOTA_FISCAL = :id_nota_fiscal"));
            Q_cancelamento.ParamByName(QStringLiteral("id_nota_fiscal"))->SetAsFloat(id_nota);
            Q_cancelamento.Open();
            cancelarNFeBanco(id_nota,
                             Q_cancelamento.FieldByName(QStringLiteral("DATA_CANCELAMENTO_NFE"))->Value());
        }
        data::Query Q(&Data_Base());
        // Replication mode is switched off on both the normal and the error path, and RAISE still
        // hands the error to the caller. The COMMIT inside the block ends the session's whole
        // transaction, so it also makes the package call above permanent.
        Q.SQL().Add(
            QStringLiteral("BEGIN VELDA.PKG_RPL.ENABLE_REPLICATION_MODE; UPDATE VELDA_NFE.NOTA_FISCAL SET "
                           "XML_CANCELAMENTO = "
                           ":xmlCancelamento, NUMERO_PROTOCOLO_CANCELAMENTO = :numero_protocolo, SITUACAO = "
                           "'C', DATA_CANCELAMENTO = "
                           "TO_DATE(:data_cancelamento, 'dd/MM/YYYY HH24:MI:ss') WHERE ID_NOTA_FISCAL = "
                           ":id_nota_fiscal; COMMIT; "
                           "VELDA.PKG_RPL.DISABLE_REPLICATION_MODE; EXCEPTION WHEN OTHERS THEN "
                           "VELDA.PKG_RPL.DISABLE_REPLICATION_MODE; RAISE; END;"));
        Q.ParamByName(QStringLiteral("xmlCancelamento"))->SetAsMemo(xmlDestinatario);
        Q.ParamByName(QStringLiteral("numero_protocolo"))->SetAsString(protocoloCancelamento);
        Q.ParamByName(QStringLiteral("data_cancelamento"))->SetAsString(dataCancelamento);
        Q.ParamByName(QStringLiteral("id_nota_fiscal"))->SetAsFloat(id_nota);
        Q.ExecSQL();
    } catch (const rtl::EAbort&) {
        throw;
    } catch (const std::exception& e) {
        // The error leaves as rtl::Exception with the same text; its original type is lost. Aborts
        // are let through unchanged above.
        throw rtl::Exception(Texto(e));
    }
}

// ---------------------------------------------------------------- CT-e

void TF_eDoc_Nativo::gerenciaCancelamentoCTe(data::Query& selecao) {
    // Same sequence as for notes: the memo is emptied, one dialog serves the whole selection, and
    // the callback has set the members by the time ShowModal returns.
    F_eDocCancelamento->MemoJustificativaCancelamento->Clear();
    F_eDocCancelamento->validaReimpressao(vNotaSaidaCancelamento);
    F_eDocCancelamento->ShowModal();
    if (!cancelamento_nota) return;
    QList<double> ctes;
    for (selecao.First(); !selecao.Eof(); selecao.Next())
        ctes << selecao.FieldByName(QStringLiteral("ID_CTE"))->AsFloat();
    // Unlike with notes, a refusal by the authority also ends this loop, because cancelarCTeEvento
    // turns it into an exception. The CT-e after it are not tried and the list is not reselected.
    for (double id : ctes) cancelarCTeEvento(id);
    reselecionarCTe(selecao);
}

// Takes the database cancellation and the event through one transaction, as the NF-e method does,
// but decides from the event's own answer without a consult afterwards.
void TF_eDoc_Nativo::cancelarCTeEvento(double id_cte) {
    data::Query Q(&Data_Base(), QStringLiteral("Q_cancelamentoCTe"));
    Q.SQL().Add(QStringLiteral(
        "SELECT C.ID_CTE, C.JUSTIFICATIVA_CANCELAMENTO, C.DATA_CANCELAMENTO, C.SITUACAO, C.CHAVE_ACESSO, "
        "VELDA.SO_NUMERO(E.CPF_CNPJ) CNPJ, NVL(C.DATA_CANCELAMENTO, SYSDATE) DATA_CANCELAMENTO_CTE, "
        "UF.FUSO_HORARIO FUSO, "
        "C.NUMERO_PROTOCOLO PROTOCOLO FROM VELDA_FIS.CTE C LEFT JOIN VELDA_VEN.ENTIDADE E ON E.ID_ENTIDADE = "
        "C.ID_EMITENTE "
        "LEFT JOIN VELDA_FIS.EMPRESA M ON M.CODIGO_EMPRESA = C.CODIGO_EMPRESA LEFT JOIN VELDA_MAT.ESTADO UF "
        "ON UF.UF = M.UF WHERE C.ID_CTE = :id_cte"));
    Q.ParamByName(QStringLiteral("id_cte"))->SetAsFloat(id_cte);
    Q.Open();
    if (Q.FieldByName(QStringLiteral("SITUACAO"))->AsString() != QLatin1String("A")) {
        ui::MessageDlg(
            QStringLiteral("Atenção! Somente é permitido cancelar uma CTe na situação \"Autorizada\"!"),
            ui::mtWarning, {ui::mbOK});
        return;
    }
    // The manifests of the CT-e: any live one refuses; the description the query last held goes into the
    // received-title message too.
    QString descricaoMDFe;
    {
        // The block closes the query before the method goes on, while descricaoMDFe, declared
        // outside it, keeps the last description read or stays empty when there is no manifest.
        data::Query M(&Data_Base(), QStringLiteral("Q_MDFeDocumentos"));
        M.SQL().Add(QStringLiteral(
            "SELECT M.ID_MDFE, M.SITUACAO_MDFE, VELDA_FIS.PKG_MDFE.DESCRICAO_SITUACAO(M.SITUACAO_MDFE) "
            "DESCRICAO_SITUACAO FROM VELDA_FIS.MDFE M WHERE M.ID_MDFE IN (SELECT D.ID_MDFE FROM "
            "VELDA_FIS.MDFE_DOCUMENTO D WHERE D.ID_CTE = :ID_CTE) ORDER BY M.ID_MDFE"));
        M.ParamByName(QStringLiteral("ID_CTE"))->SetAsFloat(id_cte);
        M.Open();
        for (; !M.Eof(); M.Next()) {
            descricaoMDFe = M.FieldByName(QStringLiteral("DESCRICAO_SITUACAO"))->AsString();
            const QString situacao = M.FieldByName(QStringLiteral("SITUACAO_MDFE"))->AsString();
            // Manifests in situation D or C do not hinder the cancellation. With D first and A
            // second, the first passes and the second stops the method, its description in the
            // message.
            if (situacao != QLatin1String("D") && situacao != QLatin1String("C")) {
                ui::MessageDlg(
                    QStringLiteral("Atenção! O CTe não poderá ser cancelado pois está ligado a um MDFe que "
                                   "está com a situação \"") +
                        descricaoMDFe + QStringLiteral("\"!"),
                    ui::mtWarning, {ui::mbOK});
                return;
            }
        }
    }
    if (existeTituloRecebidoCTe(id_cte)) {
        ui::MessageDlg(
            QStringLiteral(
                "Atenção! O CTe não poderá ser cancelado pois existe titulo receber baixado. Por favor "
                "cancele a baixa do Titulo se quiser continuar o Cancelamento!\"") +
                descricaoMDFe + QStringLiteral("\"!"),
            ui::mtWarning, {ui::mbOK});
        return;
    }
    setarSituacaoCTeProcessamento(id_cte);
    if (!cancelamento_nota) return;
    exibirLog(QStringLiteral("Configurando Cancelamento..."), ui::clBlack);
    if (!Data_Base().InTransaction()) Data_Base().StartTransaction();
    // The typed justification comes first, then the one stored on the CT-e, then the fixed text.
    // The choice is written to the member, which both the event and the UPDATE in
    // validaRetornoCancelamentoCTe use, so the two carry the same text.
    if (justificativa.trimmed().isEmpty())
        justificativa = Q.FieldByName(QStringLiteral("JUSTIFICATIVA_CANCELAMENTO"))->AsString().isEmpty()
                            ? QStringLiteral("Erro na Digitação da Nota Fiscal")
                            : Q.FieldByName(QStringLiteral("JUSTIFICATIVA_CANCELAMENTO"))->AsString();
    try {
        // Has its own handler because a failure here comes before anything is sent: it is rolled
        // back and rethrown as it is, without the log line and box of the handler below.
        cancelarCTeBanco(id_cte, Q.FieldByName(QStringLiteral("DATA_CANCELAMENTO_CTE"))->Value());
    } catch (...) {
        // Nothing of this cancellation stays.
        if (Data_Base().InTransaction()) Data_Base().Rollback();
        throw;
    }
    if (retornaDocumentoEmitidoForaSistema(id_cte) != 0) {
        // Issued outside the system: the database cancellation alone, kept.
        if (Data_Base().InTransaction()) Data_Base().Commit();
        return;
    }
    try {
        const QString chave = Q.FieldByName(QStringLiteral("CHAVE_ACESSO"))->AsString();
        exibirLog(QStringLiteral("Carregando dados Cancelamento..."), ui::clBlack);
        exibirLog(QStringLiteral("Recebendo Retorno..."), ui::clBlack);
        // The offset is appended to the moment: a time ending in 10:15:00 with FUSO -03:00 goes
        // out ending in 10:15:00-03:00.
        const QString resposta = spdCTe.CancelarCTEvento(
            chave, Q.FieldByName(QStringLiteral("PROTOCOLO"))->AsString(), justificativa,
            DataHoraEvento(Q.FieldByName(QStringLiteral("FUSO"))->AsString()) +
                Q.FieldByName(QStringLiteral("FUSO"))->AsString(),
            QStringLiteral("1"));
        TRetornoManager r;
        LeRetornoEventoCancelamento(resposta, r);
        QString codigo;
        // r.situacao is passed as the return code and comes back through codigo. A code that is
        // not accepted throws here, and the handlers below roll back and report it.
        validaRetornoCancelamentoCTe(r.protocoloCancelamento, r.situacao, codigo, r.dataCancelamento, id_cte,
                                     justificativa, r.descricaoSituacao);
        if (codigo == QLatin1String("101") || codigo == QLatin1String("135")) {
            // Keeps cancelarCTeBanco and the UPDATE made by the validation together. It comes
            // before setarSituacaoCTeCancelado, which commits by itself; the "N" passed there
            // skips the package, whose work is already done.
            if (Data_Base().InTransaction()) Data_Base().Commit();
            setarSituacaoCTeCancelado(chave, QStringLiteral("N"), r.dataCancelamento, r.XML, id_cte);
        }
    } catch (const rtl::EAbort&) {
        if (Data_Base().InTransaction()) Data_Base().Rollback();
        throw;
    } catch (const std::exception& e) {
        // Undone before the box: while it waits for the clerk, no other session's save waits on this one.
        if (Data_Base().InTransaction()) Data_Base().Rollback();
        // The reason in red first: the box points at it while it is up.
        exibirLog(Texto(e), ui::clRed);
        ui::MessageDlg(
            QStringLiteral(
                "Ocorreu um erro durante o cancelamento da CTe.\rVerifique a mensagem destacada em "
                "vermelho no campo \"Progresso\" !"),
            ui::mtError, {ui::mbOK});
        throw ECancelamentoRegistrado(Texto(e));
    }
}

// Accepts codes 101 and 135 and writes the protocol, justification, user, date and state 'C' to
// the CT-e. For other codes it throws the authority's message and writes nothing.
void TF_eDoc_Nativo::validaRetornoCancelamentoCTe(const QString& protocolo, const QString& codigo,
                                                  QString& codigoRetorno, const QString& dataCancelamento,
                                                  double id_cte, const QString& justificativaCTe,
                                                  const QString& mensagem) {
    codigoRetorno = codigo;
    if (codigo != QLatin1String("101") && codigo != QLatin1String("135")) throw rtl::Exception(mensagem);
    // Inside the caller's transaction: its commit keeps it.
    data::Query Q(&Data_Base());
    // The block has no COMMIT, so a rollback in the caller still undoes it. USER is the database
    // session's user, and the date must arrive as in "11/03/2024 10:15:00" to fit the mask.
    Q.SQL().Add(QStringLiteral(
        "BEGIN UPDATE VELDA_FIS.CTE SET NUMERO_PROTOCOLO_CANCELAMENTO = :protocolo, "
        "JUSTIFICATIVA_CANCELAMENTO = "
        ":justificativa, USUARIO_CANCELAMENTO = TRIM(USER), DATA_CANCELAMENTO = TO_DATE(:data_cancelamento, "
        "'dd/MM/YYYY HH24:MI:ss'), SITUACAO = 'C' WHERE ID_CTE = :id_cte; END;"));
    Q.ParamByName(QStringLiteral("protocolo"))->SetAsString(protocolo);
    Q.ParamByName(QStringLiteral("justificativa"))->SetAsString(justificativaCTe);
    Q.ParamByName(QStringLiteral("data_cancelamento"))->SetAsString(dataCancelamento);
    Q.ParamByName(QStringLiteral("id_cte"))->SetAsFloat(id_cte);
    Q.ExecSQL();
    exibirLog(QString(), ui::clGreen);
    exibirLog(mensagem, ui::clGreen);
}

// Stores the cancelled state and the XML and commits on its own, so the caller's transaction must
// be settled first. The unnamed first parameter is not used; the row is found by id_cte alone.
void TF_eDoc_Nativo::setarSituacaoCTeCancelado(const QString&, const QString& tipo,
                                               const QString& dataCancelamento, const QStringList& xml,
                                               double id_cte) {
    try {
        const QString texto = xml.join(QStringLiteral("\r\n"));
        data::Query Q(&Data_Base());
        // With tem_xml at 0 the CASE keeps the XML already stored, so an empty answer does not
        // erase it. Replication mode is switched off on the error path too, before the error is
        // raised again.
        Q.SQL().Add(QStringLiteral(
            "BEGIN BEGIN VELDA.PKG_RPL.ENABLE_REPLICATION_MODE; UPDATE VELDA_FIS.CTE SET SITUACAO = 'C', "
            "XML_CANCELAMENTO = CASE WHEN :tem_xml = 1 THEN :xml ELSE XML_CANCELAMENTO END, "
            "DATA_CANCELAMENTO = "
            "TO_DATE(:data_cancelamento, 'dd/MM/YYYY HH24:MI:ss') WHERE ID_CTE = :id_cte; COMMIT; "
            "VELDA.PKG_RPL.DISABLE_REPLICATION_MODE; EXCEPTION WHEN OTHERS THEN "
            "VELDA.PKG_RPL.DISABLE_REPLICATION_MODE; RAISE; END; END;"));
        Q.ParamByName(QStringLiteral("tem_xml"))->SetAsInteger(texto.isEmpty() ? 0 : 1);
        Q.ParamByName(QStringLiteral("xml"))->SetAsMemo(texto);
        Q.ParamByName(QStringLiteral("data_cancelamento"))->SetAsString(dataCancelamento);
        Q.ParamByName(QStringLiteral("id_cte"))->SetAsFloat(id_cte);
        Q.ExecSQL();
        // Only type "R" runs the package here, after the UPDATE and with a commit of its own. If
        // it fails, the state and XML written above stay, since they are already committed.
        if (tipo == QLatin1String("R")) {
            data::Query C(&Data_Base());
            C.SQL().Add(
                QStringLiteral("BEGIN VELDA_FIS.PKG_CTE.CANCELAR_CTE(:id_cte, SYSDATE, 'C'); COMMIT; END;"));
            C.ParamByName(QStringLiteral("id_cte"))->SetAsFloat(id_cte);
            C.ExecSQL();
        }
    } catch (const rtl::EAbort&) {
        throw;
    } catch (const std::exception& e) {
        throw rtl::Exception(QStringLiteral("Problemas ao setar a CTe Cancelado\r") + Texto(e));
    }
}
