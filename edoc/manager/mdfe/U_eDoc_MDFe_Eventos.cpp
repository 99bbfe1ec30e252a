// TF_eDoc, MDF-e events: the cancellation, the closing (encerramento) and the inclusion of a further driver
// of authorised manifests, each a form post to the document manager; and the cancelled state the consult
// road writes for a manifest the manager reports as cancelled.

#include "core/U_DataModule_Library.h"
#include "core/U_PesquisaGlobal5.h"
#include "core/U_VELDA.h"
#include "edoc/dialogs/U_eDocCancelamento.h"
#include "edoc/manager/U_eDoc.h"
#include "platform/rtl/FusoHorario.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/RichEdit.h"
#include "platform/ui/StdCtrls.h"

namespace {

// The unnamed namespace keeps this apart from the helper of the same name on the send side;
// without it the two definitions would clash at link time.
QString Mensagem(const std::exception& e) {
    return QString::fromUtf8(e.what());
}

// An event's moment: now on the clock of the manifest issuer's state, with its offset, whatever the
// machine's zone.
QString DataHoraEvento(double id_mdfe) {
    data::Query Q(&Data_Base());
    // The LEFT JOIN keeps the manifest's row even when its state has no entry in ESTADO, so
    // EMITENTE_UF can still be read for the fallback below.
    Q.SQL().Add(QStringLiteral(
        "SELECT M.EMITENTE_UF, ES.FUSO_HORARIO FROM VELDA_FIS.MDFE M LEFT JOIN VELDA_MAT.ESTADO ES "
        "ON ES.UF = M.EMITENTE_UF WHERE M.ID_MDFE = :ID_MDFE"));
    Q.ParamByName(QStringLiteral("ID_MDFE"))->SetAsFloat(id_mdfe);
    Q.Open();
    QString fuso = Q.FieldByName(QStringLiteral("FUSO_HORARIO"))->AsString().trimmed();
    // A blank offset in the table is replaced by the one derived from the state's code, so the
    // event still gets a time with an offset.
    if (fuso.isEmpty()) fuso = rtl::FusoDaUF(Q.FieldByName(QStringLiteral("EMITENTE_UF"))->AsString());
    return rtl::DataHoraComFuso(fuso);
}

// An event's transaction: begun when none is open, undone unless committed.
struct TransacaoEvento {
    // If a transaction is already open it is joined, not nested: the Commit or the rollback of
    // this object then settles the earlier work too.
    explicit TransacaoEvento(data::Database& banco) : banco(banco) {
        if (!banco.InTransaction()) banco.StartTransaction();
    }
    // Runs on every way out of the scope, exceptions included. After Commit no transaction is open
    // any more, so it does nothing.
    ~TransacaoEvento() {
        if (banco.InTransaction()) banco.Rollback();
    }
    void Commit() {
        // The test is needed because a block with its own COMMIT may already have ended the
        // transaction in between.
        if (banco.InTransaction()) banco.Commit();
    }
    // Held by reference, so the database object must outlive this one.
    data::Database& banco;
};

}  // namespace

// ---------------------------------------------------------------- cancellation

void TF_eDoc::verificaSelecaoCancelamentoMDFe(data::Query& selecao) {
    // Walks the whole selection before stopping, so that the message can name all refused
    // manifests at once, as in "12,15". It returns normally only when there is at least one row
    // and none was refused.
    QStringList recusados;
    for (selecao.First(); !selecao.Eof(); selecao.Next()) {
        const QString situacao = selecao.FieldByName(QStringLiteral("SITUACAO_MDFE"))->AsString();
        if (!situacao.startsWith(QLatin1Char('A')) && !situacao.startsWith(QLatin1Char('E')))
            recusados << selecao.FieldByName(QStringLiteral("NUMERO_MDFE"))->AsString();
    }
    auto para = [](const QString& texto) {
        ui::MessageDlg(texto, ui::mtWarning, {ui::mbOK});
        // Abort raises EAbort, so nothing after a call to para runs. The user has already seen the
        // reason, and handlers can let this exception pass without a second dialog.
        rtl::Abort();
    };
    if (!recusados.isEmpty())
        para(QStringLiteral("Não é permitido o cancelamento da(s) MDFe(s) ") + recusados.join(QLatin1Char(',')) +
             QStringLiteral(" pois somente é permitido o cancelamento de MDFe Autorizadas! "));
    if (selecao.IsEmpty()) para(QStringLiteral("Atenção! Selecione uma MDFe para prosseguir! "));
}

void TF_eDoc::gerenciaCancelamentoMDFe(data::Query& selecao) {
    F_eDocCancelamento->MemoJustificativaCancelamento->Clear();
    F_eDocCancelamento->validaReimpressao(QStringLiteral("0"));
    F_eDocCancelamento->ShowModal();
    // The dialog's outcome is read from this member, not from the return value of ShowModal.
    // Without a confirmation nothing has been asked of the manager and nothing has changed.
    if (!cancelamento_nota) return;
    consultarStatusServicoMDFe();
    // The ids are copied out first, so cancelling does not depend on the cursor of the selection.
    // An exception from cancelarMDFe ends the loop, and the manifests after it are left alone.
    QList<double> manifestos;
    for (selecao.First(); !selecao.Eof(); selecao.Next())
        manifestos << selecao.FieldByName(QStringLiteral("ID_MDFE"))->AsFloat();
    for (double id : manifestos) cancelarMDFe(id);
    reselecionarMDFe(selecao);
}

// Cancels one manifest: it is marked P, the event is posted, and the reply is checked and written
// within one transaction. The situation is read afresh from the table, because the grid may be
// older than the row.
void TF_eDoc::cancelarMDFe(double id_mdfe) {
    data::Query Q(&Data_Base(), QStringLiteral("Q_CancelamentoMDFe"));
    Q.SQL().Add(QStringLiteral(
        "SELECT M.ID_MDFE, M.JUSTIFICATIVA_CANCELAMENTO, M.DATA_CANCELAMENTO, M.SITUACAO_MDFE, "
        "M.CHAVE_ACESSO, M.EMITENTE_CNPJ CNPJ, NVL(M.DATA_CANCELAMENTO, TRUNC(SYSDATE)) "
        "DATA_CANCELAMENTO_MDFE FROM VELDA_FIS.MDFE M WHERE M.ID_MDFE = :ID_MDFE"));
    Q.ParamByName(QStringLiteral("ID_MDFE"))->SetAsFloat(id_mdfe);
    Q.Open();
    if (Q.FieldByName(QStringLiteral("SITUACAO_MDFE"))->AsString() != QLatin1String("A")) {
        ui::MessageDlg(QStringLiteral("Atenção! Somente é permitido cancelar uma MDFe na situação \"Autorizada\"!"),
                       ui::mtWarning, {ui::mbOK});
        return;
    }
    // This must come before the event's transaction, since its block commits. It also means the
    // mark survives a failure: if the post or the reply check throws, the rollback undoes only the
    // event's own writes and the manifest stays in P.
    setarSituacaoMDFeProcessamento(id_mdfe);
    vMensagemCancelamento.clear();
    exibirLog(QStringLiteral("Configurando Cancelamento..."), ui::clBlack);
    TransacaoEvento transacao(Data_Base());
    // Each value goes encoded on its own: a justification holding "&" or "=" stays one value.
    const QList<QPair<QString, QString>> campos = {
        {QStringLiteral("ChaveNota"), Q.FieldByName(QStringLiteral("CHAVE_ACESSO"))->AsString()},
        {QStringLiteral("Justificativa"), justificativa},
        {QStringLiteral("DHEvento"), DataHoraEvento(id_mdfe)}};
    exibirLog(QStringLiteral("Carregando dados Cancelamento..."), ui::clBlack);
    exibirLog(QStringLiteral("Recebendo Retorno..."), ui::clBlack);
    const QString retorno = enviaFormularioManager(QStringLiteral("/ManagerAPIWeb/mdfe/cancela"), campos);
    validaException(retorno);
    // Throws unless the event was accepted, so Commit is reached only with the cancellation
    // written; on any exception the destructor of transacao rolls back.
    validaRetornoCancelamentoMDFe(retorno, id_mdfe);
    transacao.Commit();
}

// The reply is read as protocol, code and message. With "|" as delimitador, "9001|135|Aceito"
// gives protocol 9001, code 135 and the message "Aceito".
QString TF_eDoc::validaRetornoCancelamentoMDFe(const QString& retorno, double id_mdfe) {
    const QStringList campos = delimitador.isEmpty() ? QStringList{retorno} : retorno.split(delimitador);
    const QString protocolo = campos.value(0).trimmed();
    const QString codigo = campos.value(1).trimmed();
    // Everything from the third field on is joined again, so a message that contains the delimiter
    // is not cut short. It is set before the code is tested because a refusal throws this very
    // text.
    vMensagemCancelamento = campos.mid(2).join(delimitador).trimmed();
    // Only 135 counts as accepted. A reply with fewer than two fields has an empty code and is
    // refused as well.
    if (codigo != QLatin1String("135")) throw rtl::Exception(vMensagemCancelamento);
    // Unlike the other situation blocks this one has no COMMIT: the write stays within the
    // transaction opened in cancelarMDFe and is settled there.
    executaNoBloco(QStringLiteral("BEGIN UPDATE VELDA_FIS.MDFE SET NUMERO_PROTOCOLO_CANCELAMENTO = :PROTOCOLO, "
                                  "JUSTIFICATIVA_CANCELAMENTO = :JUSTIFICATIVA, USUARIO_CANCELAMENTO = TRIM(USER), "
                                  "SITUACAO_MDFE = 'C' WHERE ID_MDFE = :ID; END;"),
                   [&](data::Query& Q) {
                       Q.ParamByName(QStringLiteral("PROTOCOLO"))->SetAsString(protocolo);
                       Q.ParamByName(QStringLiteral("JUSTIFICATIVA"))->SetAsString(justificativa);
                       Q.ParamByName(QStringLiteral("ID"))->SetAsFloat(id_mdfe);
                   },
                   QString(), false);
    exibirLog(QString(), ui::clGreen);
    exibirLog(vMensagemCancelamento, ui::clGreen);
    return codigo;
}

// Used when a consult reports C, whoever asked for the cancellation. It consults again because the
// caller passes only key and id, while the update needs the cancellation date.
void TF_eDoc::setarSituacaoMDFeCancelado(const QString& chave, double id_mdfe) {
    try {
        const TRetornoManager consulta = consultarMDFePorChave(chave, id_mdfe);
        // Both requests to the manager are made before the update, so a failed one throws without
        // having changed the row or switched replication mode on.
        const QString xml = buscarXmlCancelamentoMDFe(chave);
        data::Query Q(&Data_Base());
        // The mode is switched off on success and on failure alike, and RAISE then carries the
        // database error to the catch below, which adds its prefix.
        Q.SQL().Add(QStringLiteral(
            "BEGIN VELDA.PKG_RPL.ENABLE_REPLICATION_MODE; UPDATE VELDA_FIS.MDFE SET SITUACAO_MDFE = 'C', "
            "USUARIO_CANCELAMENTO = USER, XML_CANCELAMENTO = :XML, DATA_CANCELAMENTO = TO_DATE(:DATA, "
            "'DD/MM/YYYY HH24:MI:SS') WHERE ID_MDFE = :ID; VELDA.PKG_RPL.DISABLE_REPLICATION_MODE; COMMIT; EXCEPTION WHEN "
            "OTHERS THEN VELDA.PKG_RPL.DISABLE_REPLICATION_MODE; RAISE; END;"));
        Q.ParamByName(QStringLiteral("XML"))->SetAsMemo(xml);
        Q.ParamByName(QStringLiteral("DATA"))->SetAsString(consulta.dataCancelamento);
        Q.ParamByName(QStringLiteral("ID"))->SetAsFloat(id_mdfe);
        Q.ExecSQL();
    } catch (const std::exception& e) {
        throw rtl::Exception(QStringLiteral("Problemas ao setar a MDFe Cancelado\r") + Mensagem(e));
    }
}

QString TF_eDoc::buscarXmlCancelamentoMDFe(const QString& chave) {
    return xmlCancelamentoManager(QStringLiteral("mdfe"), QStringLiteral("xmlcancdestinatario"), QStringLiteral("TspdMDFe"),
                                  chave, QStringLiteral("</procCancMDFe>"));
}

// ---------------------------------------------------------------- closing

void TF_eDoc::btnEncerraClick(ui::Component&) {
    encerrarFacade();
}

void TF_eDoc::encerrarFacade() {
    if (!abaMDFeAtiva()) return;
    if (ui::MessageDlg(QStringLiteral("Deseja realmente Encerrar esta(s) MDFe(s)?"), ui::mtConfirmation,
                       {ui::mbYes, ui::mbNo}) != ui::mrYes)
        return;
    // The guard is set up before selecionarMDFe and the try, so the buttons are enabled again on
    // every way out from here, including an exception while the selection is loaded.
    struct Destrava {
        TF_eDoc* tela;
        ~Destrava() { tela->habilitarBotoes(true, true); }
    } destrava{this};
    data::Query* selecao = selecionarMDFe();
    try {
        RichProgresso->Clear();
        habilitarBotoes(false, false);
        gerenciaEncerramentoMDFe(*selecao);
    } catch (const std::exception& e) {
        // The grid is reloaded before the message is written, so the cause stays at the end of the
        // log.
        reselecionarMDFe(*selecao);
        exibirLog(QString(), ui::clRed);
        exibirLog(Mensagem(e), ui::clRed);
    }
}

void TF_eDoc::gerenciaEncerramentoMDFe(data::Query& selecao) {
    consultarStatusServicoMDFe();
    QList<double> manifestos;
    for (selecao.First(); !selecao.Eof(); selecao.Next())
        manifestos << selecao.FieldByName(QStringLiteral("ID_MDFE"))->AsFloat();
    // A manifest that is not authorised only shows a warning and the loop goes on. An exception
    // ends the loop: those already closed stay closed, the rest are not tried, and encerrarFacade
    // reloads the grid.
    for (double id : manifestos) encerrarMDFe(id);
    reselecionarMDFe(selecao);
}

void TF_eDoc::encerrarMDFe(double id_mdfe) {
    data::Query Q(&Data_Base(), QStringLiteral("Q_EncerramentoMDFe"));
    // The closing day is fetched as text in year-month-day form, ten characters long, ready to be
    // sent as it is.
    Q.SQL().Add(
        QStringLiteral(
            "SELECT M.ID_MDFE, M.DATA_ENCERRAMENTO, M.SITUACAO_MDFE, M.CHAVE_ACESSO, M.EMITENTE_CNPJ "
            "CNPJ, ") +
        QStringLiteral("TO_CHAR(M.DATA_ENCERRAMENTO, 'YYYY-MM-DD') "
                       "DATA_ENCERRAMENTO_MDFE, M.NUMERO_PROTOCOLO, M.EMITENTE_UF_CODIGO_IBGE, "
                       "M.EMITENTE_MUNICIPIO_CODIGO FROM VELDA_FIS.MDFE M WHERE M.ID_MDFE = :ID_MDFE"));
    Q.ParamByName(QStringLiteral("ID_MDFE"))->SetAsFloat(id_mdfe);
    Q.Open();
    if (Q.FieldByName(QStringLiteral("SITUACAO_MDFE"))->AsString() != QLatin1String("A")) {
        ui::MessageDlg(QStringLiteral("Atenção! Somente é permitido encerrar uma MDFe na situação \"Autorizada\"!"),
                       ui::mtWarning, {ui::mbOK});
        return;
    }
    try {
        exibirLog(QStringLiteral("Configurando Encerramento..."), ui::clBlack);
        // Declared inside the try, so when something throws, the rollback has already happened by
        // the time the error dialog below waits for the user.
        TransacaoEvento transacao(Data_Base());
        auto texto = [&Q](const char* campo) { return Q.FieldByName(QString::fromLatin1(campo))->AsString(); };
        const QString chave = texto("CHAVE_ACESSO");
        // Closed today unless a closing day was kept: today on the clock of the issuer's state.
        const QString evento = DataHoraEvento(id_mdfe);
        // The first ten characters of the event's moment are its day. Taking both from the same
        // value keeps the closing day and DHEvento from falling on either side of midnight.
        const QString encerramento =
            texto("DATA_ENCERRAMENTO_MDFE").isEmpty() ? evento.left(10) : texto("DATA_ENCERRAMENTO_MDFE");
        const QList<QPair<QString, QString>> campos = {
            {QStringLiteral("ChaveNota"), chave},
            {QStringLiteral("DHEvento"), evento},
            {QStringLiteral("NumProtocolo"), texto("NUMERO_PROTOCOLO")},
            {QStringLiteral("SequenciaEvento"), QStringLiteral("1")},
            {QStringLiteral("DataEncerramento"), encerramento},
            {QStringLiteral("CodUfEncerramento"), texto("EMITENTE_UF_CODIGO_IBGE")},
            {QStringLiteral("CodMunicipioEncerramento"), texto("EMITENTE_MUNICIPIO_CODIGO")}};
        exibirLog(QStringLiteral("Carregando dados Encerramento..."), ui::clBlack);
        exibirLog(QStringLiteral("Recebendo Retorno..."), ui::clBlack);
        const QString retorno = enviaFormularioManager(QStringLiteral("/ManagerAPIWeb/mdfe/encerra"), campos);
        validaException(retorno);
        exibirLog(retorno, ui::clRed);
        exibirLog(QStringLiteral("Processando retorno..."), ui::clBlack);
        // The event's transaction is finished before the write-back, whose blocks commit for
        // themselves.
        transacao.Commit();
        // The closing is not written from the reply of the post: the manager is consulted again,
        // and setarSituacaoMDFeEncerrado writes the date and protocol only if it reports E.
        TRetornoManager r = consultarMDFePorChave(chave, id_mdfe);
        setarSituacaoMDFeEncerrado(r);
        exibirRetornoMDFe(r);
    } catch (const std::exception&) {
        ui::MessageDlg(QStringLiteral("Ocorreu um erro durante o Encerramento da MDFe.\rVerifique a mensagem destacada em "
                                      "vermelho no campo \"Progresso\" !"),
                       ui::mtError, {ui::mbOK});
        // The dialog only points to the log; the exception goes on to encerrarFacade, which writes
        // the actual message there in red.
        throw;
    }
}

// ---------------------------------------------------------------- driver inclusion

void TF_eDoc::btnInserirCondutorClick(ui::Component&) {
    // Must come first, because incluirCondutorMDFe takes no selection as an argument and reads
    // Q_MDFeSelecionado directly.
    selecionarMDFe();
    try {
        incluirCondutorMDFe();
    } catch (const rtl::EAbort&) {
        throw;
    } catch (const std::exception& e) {
        ui::MessageDlg(Mensagem(e), ui::mtError, {ui::mbOK});
    }
}

QVariant TF_eDoc::pesquisarCondutor() {
    QVariant codigo;
    // When no driver function is configured, NULL is bound below; a comparison with NULL is never
    // true, so the search then lists nobody instead of every employee.
    const QString funcao = LeConfiguracao(QStringLiteral("CODIGO_FUNCAO_MOTORISTA")).toString();
    TF_PesquisaGlobal5 pesquisa(this);
    pesquisa.Open(
        QStringLiteral("SELECT F.CODIGO_FUNCIONARIO \"Código\", E.CPF_CNPJ \"CPF\", F.NOME \"Nome\" FROM "
                       "VELDA_RH.FUNCIONARIO F LEFT JOIN VELDA_VEN.ENTIDADE E ON E.ID_ENTIDADE = F.ID_ENTIDADE WHERE "
                       "F.CODIGO_FUNCAO = :FUNCAO ORDER BY F.CODIGO_FUNCIONARIO"),
        ValoresPesquisa{{QStringLiteral("FUNCAO"), funcao.isEmpty() ? QVariant() : QVariant(funcao.toDouble())}}, 1, codigo,
        QString(), pgWordSearch, 3, 3);
    return codigo;
}

void TF_eDoc::incluirCondutorMDFe() {
    const QVariant codigo = pesquisarCondutor();
    // Leaving the search without a choice is not an error, so nothing is logged or shown.
    if (!codigo.isValid() || codigo.isNull()) return;
    data::Query Q_DadosCondutorMDFe(&Data_Base(), QStringLiteral("Q_DadosCondutorMDFe"));
    // The join is strict here, while the search uses a LEFT JOIN: an employee without an ENTIDADE
    // row can be picked but is not found by this query, and ends in the "não localizado" line
    // below.
    Q_DadosCondutorMDFe.SQL().Add(
        QStringLiteral("SELECT E.ID_ENTIDADE, VELDA.SO_NUMERO(E.CPF_CNPJ) CPF_CNPJ, F.NOME FROM VELDA_RH.FUNCIONARIO F "
                       "JOIN VELDA_VEN.ENTIDADE E ON E.ID_ENTIDADE = F.ID_ENTIDADE WHERE F.CODIGO_FUNCIONARIO = :CODIGO"));
    Q_DadosCondutorMDFe.ParamByName(QStringLiteral("CODIGO"))->SetAsFloat(codigo.toDouble());
    Q_DadosCondutorMDFe.Open();
    exibirLog(QStringLiteral("Configurando a Inserção do Condutor..."), ui::clBlack);
    if (Q_DadosCondutorMDFe.IsEmpty()) {
        exibirLog(QStringLiteral("Condutor ") + codigo.toString() + QStringLiteral("não localizado..."), ui::clRed);
        return;
    }
    data::Query& selecao = Q_MDFeSelecionado;
    // Each manifest is a complete step of its own: check, post, insert, commit. A manifest not in
    // situation A ends the loop, and those before it keep the driver already included.
    for (selecao.First(); !selecao.Eof(); selecao.Next()) {
        if (selecao.FieldByName(QStringLiteral("SITUACAO_MDFE"))->AsString() != QLatin1String("A")) {
            ui::MessageDlg(QStringLiteral("Atenção! Somente é permitido inserir um novo condutor para uma MDFe na situação "
                                          "\"Autorizada\"!"),
                           ui::mtWarning, {ui::mbOK});
            RichProgresso->Clear();
            return;
        }
        exibirLog(QStringLiteral("Configurando a Inserção do Condutor..."), ui::clBlack);
        // Created anew on each pass and destroyed at its end, so a failure undoes only the current
        // manifest's writes.
        TransacaoEvento transacao(Data_Base());
        // The event's date-time is now, as the closing sends it; the protocol is the manifest's
        // authorisation.
        const QList<QPair<QString, QString>> campos = {
            {QStringLiteral("ChaveNota"), selecao.FieldByName(QStringLiteral("CHAVE_ACESSO"))->AsString()},
            {QStringLiteral("DHEvento"),
             DataHoraEvento(selecao.FieldByName(QStringLiteral("ID_MDFE"))->AsFloat())},
            {QStringLiteral("NumProtocolo"),
             selecao.FieldByName(QStringLiteral("NUMERO_PROTOCOLO"))->AsString()},
            {QStringLiteral("SequenciaEvento"), QStringLiteral("1")},
            {QStringLiteral("Documento"), QStringLiteral("ICO")},
            {QStringLiteral("NomeCondutor"),
             Q_DadosCondutorMDFe.FieldByName(QStringLiteral("NOME"))->AsString()},
            {QStringLiteral("CPFCondutor"),
             Q_DadosCondutorMDFe.FieldByName(QStringLiteral("CPF_CNPJ"))->AsString()}};
        exibirLog(QStringLiteral("Carregando dados Condutor..."), ui::clBlack);
        exibirLog(QStringLiteral("Recebendo Retorno..."), ui::clBlack);
        // The reply is checked before the insert, so the table receives the driver only after the
        // manager has accepted the event.
        validaException(enviaFormularioManager(QStringLiteral("/ManagerAPIWeb/mdfe/inccond"), campos));
        gravarCondutorMDFe(Q_DadosCondutorMDFe, selecao.FieldByName(QStringLiteral("ID_MDFE"))->AsFloat());
        transacao.Commit();
    }
}

// Copies the driver from the current row of condutor and leaves the COMMIT to the caller. It feeds
// the same table that validarSelecaoMDFe searches for a driver with name and CPF.
void TF_eDoc::gravarCondutorMDFe(data::Dataset& condutor, double id_mdfe) {
    data::Query Q(&Data_Base());
    Q.SQL().Add(QStringLiteral("INSERT INTO VELDA_FIS.MDFE_MOTORISTA (ID_MDFE_MOTORISTA, ID_MDFE, ID_ENTIDADE, NOME, CPF) "
                               "VALUES (VELDA_FIS.SQ_MDFE_MOTORISTA.NEXTVAL, :ID_MDFE, :ID_ENTIDADE, :NOME, :CPF)"));
    Q.ParamByName(QStringLiteral("ID_MDFE"))->SetAsFloat(id_mdfe);
    Q.ParamByName(QStringLiteral("ID_ENTIDADE"))->SetAsFloat(condutor.FieldByName(QStringLiteral("ID_ENTIDADE"))->AsFloat());
    Q.ParamByName(QStringLiteral("NOME"))->SetAsString(condutor.FieldByName(QStringLiteral("NOME"))->AsString());
    Q.ParamByName(QStringLiteral("CPF"))->SetAsString(condutor.FieldByName(QStringLiteral("CPF_CNPJ"))->AsString());
    Q.ExecSQL();
}
