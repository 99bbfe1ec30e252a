// TF_eDoc, "Cancela": the checks of the selection, the cancellation dialog, the database's cancellation in a
// transaction that the manager's answer commits or rolls back, and the cancelled state written back, for
// NF-e (and NFS-e on the NFS-e tab), CT-e, and the notes of companies without NF-e (database only).

#include "core/U_DataModule_Library.h"
#include "core/U_Utilitarios.h"
#include "core/U_VELDA.h"
#include "edoc/dialogs/U_eDocCancelamento.h"
#include "edoc/manager/U_eDoc.h"
#include "platform/net/Http.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/RichEdit.h"
#include "platform/ui/StdCtrls.h"

namespace {

// Reads the exception's bytes as UTF-8, so that accented messages reach the log and the boxes
// intact.
QString Texto(const std::exception& e) {
    return QString::fromUtf8(e.what());
}

// The dialog of one run, owned by the screen and released at the end of the run.
struct DialogoCancelamento {
    // Publishes the dialog in the screen's F_eDocCancelamento, which the gerenciaCancelamento
    // methods use without a null test. One of these objects must therefore be alive while they
    // run.
    explicit DialogoCancelamento(TF_eDoc* tela) : tela(tela), dialogo(tela->criarDialogoCancelamento()) {
        tela->F_eDocCancelamento = dialogo.get();
    }
    // The body runs before the members are destroyed, so the screen's pointer is cleared while the
    // dialog still exists and is not left dangling, also when an exception ends the run.
    ~DialogoCancelamento() { tela->F_eDocCancelamento = nullptr; }
    TF_eDoc* tela;
    std::unique_ptr<TF_eDocCancelamento> dialogo;
};

}  // namespace

// The caller owns the dialog that is returned; DialogoCancelamento keeps it for the length of one
// run.
std::unique_ptr<TF_eDocCancelamento> TF_eDoc::criarDialogoCancelamento() {
    return std::make_unique<TF_eDocCancelamento>(this);
}

void TF_eDoc::btnCancelaClick(ui::Component&) {
    VerificarDataFaturamentoRomaneio();
    // This block stands before the choice of document kind, so it stops NF-e, NFS-e, CT-e and
    // MDF-e alike.
    if (FSemControle) {
        ui::MessageDlg(QStringLiteral("Atenção! \"Não poder ser efetuado o Cancelamento do Documento Fiscal\"! Processo sem "
                                      "Controle."),
                       ui::mtWarning, {ui::mbOK});
        return;
    }
    cancelarFacade();
}

// Picks the route by the active tab: MDF-e first, then CT-e, and NF-e or NFS-e when neither
// applies. Each route checks the selection, asks for confirmation, opens the dialog and then works
// through the documents.
void TF_eDoc::cancelarFacade() {
    // Its destructor runs on every way out, including a "No" to the question and an exception, so
    // the buttons switched off during a run come back without each route restoring them.
    struct Destrava {
        TF_eDoc* tela;
        ~Destrava() { tela->habilitarBotoes(true, true); }
    } destrava{this};
    if (abaMDFeAtiva()) {
        cancelarMDFeFacade();
        return;
    }
    if (cteAtivo()) {
        data::Query* selecao = selecionarCTe();
        // Stands before the try, so an exception raised here leaves without the reselection and
        // without the insurance step at the end of this route.
        verificaSelecaoCancelamentoCTe(*selecao);
        if (ui::MessageDlg(QStringLiteral("Deseja realmente Cancelar esta(s) CTe(s)?"), ui::mtConfirmation,
                           {ui::mbYes, ui::mbNo}) != ui::mrYes)
            return;
        try {
            // The sales parameters must be those of the company that owns the documents. Its code
            // comes from the list on view, and the active company stands in when that list is
            // closed or empty, where no row could be read.
            data::Query& lista = tabVisivel(TabSheetCTe) ? Q_Cte : Q_Viagem;
            abreParametrosVenda(lista.Active() && !lista.IsEmpty()
                                    ? lista.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat()
                                    : empresaAtiva());
            // Lives until the end of the try block, so the dialog is already gone when a handler
            // or the insurance step runs.
            DialogoCancelamento d(this);
            RichProgresso->Clear();
            justificativa.clear();
            // Together with the cleared justification, this wipes the answers of an earlier run.
            // The flag has to be set anew through dadosCancelamento; a dialog closed without that
            // cancels nothing.
            cancelamento_nota = false;
            habilitarBotoes(false, false);
            gerenciaCancelamentoCTe(*selecao);
        } catch (const rtl::EAbort&) {
            throw;
        } catch (const std::exception& e) {
            reselecionarCTe(*selecao);
            // ECancelamentoRegistrado marks a failure that cancelarCTeManager has already written
            // in red and shown in a box, so writing it again would double the message.
            if (!dynamic_cast<const ECancelamentoRegistrado*>(&e)) exibirLog(Texto(e), ui::clRed);
        }
        // The endorsements of what was cancelled are cancelled too, after a failure as well.
        averbarSeguroCTe(*selecionarCTe(), true);
        return;
    }
    data::Query* selecao = selecionarNFe();
    try {
        // Runs inside the try, unlike the CT-e check: an ordinary error, say from the database,
        // reaches the log through the handler below, while a refusal arrives as an abort and
        // passes on silently.
        verificaSelecaoCancelamento(*selecao);
        if (ui::MessageDlg(QStringLiteral("Deseja realmente Cancelar esta(s) NFe(s)?"), ui::mtConfirmation,
                           {ui::mbYes, ui::mbNo}) != ui::mrYes)
            return;
        {
            // The inner block ends the dialog's life before the cancellation group is shown.
            DialogoCancelamento d(this);
            RichProgresso->Clear();
            justificativa.clear();
            cancelamento_nota = false;
            habilitarBotoes(false, false);
            gerenciaCancelamento(*selecao);
            if (utilizaSistemaMonitoramento) cancelarViagemMonitoramento();
        }
        // cancelamento_nota is a member and outlives the dialog, so it still tells here whether
        // the clerk confirmed.
        if (cancelamento_nota && tabVisivel(TabSheetNFe)) exibirGrupoCancelamento(true);
    } catch (const rtl::EAbort&) {
        throw;
    } catch (const std::exception& e) {
        // The exception skipped the reselection at the end of gerenciaCancelamento, so the list is
        // brought up to date here. Notes cancelled before the failing one stay cancelled.
        reselecionarDocumentos(*selecao);
        if (!dynamic_cast<const ECancelamentoRegistrado*>(&e)) exibirLog(Texto(e), ui::clRed);
    }
}

// Reads the whole selection first and refuses afterwards, so that a single message can name every
// note that is not authorised. A refusal leaves by an abort; returning normally means that the run
// may go on.
void TF_eDoc::verificaSelecaoCancelamento(data::Query& selecao) {
    // A text flag that becomes "1" when any counted note has TIPO_DOCUMENTO "1". It is reset on
    // each check because the dialog's validaReimpressao reads it later.
    vNotaSaidaCancelamento = QStringLiteral("0");
    QStringList recusadas;
    int contadas = 0;
    int scan = 0;
    for (selecao.First(); !selecao.Eof(); selecao.Next()) {
        const double id = selecao.FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsFloat();
        // A note with a return occurrence is reported and left out without refusing the others. It
        // is not counted either, so a selection made only of such notes ends in the "select a
        // note" message.
        if (VerificaBO(id)) {
            ui::MessageDlg(QStringLiteral("Nota fiscal [") +
                               rtl::FormatFloat(QStringLiteral("00000000"),
                                                selecao.FieldByName(QStringLiteral("NUMERO_DOCUMENTO"))->AsFloat()) +
                               QStringLiteral("] \rcontem Ocorrencia de Devolução não podendo ser cancelada!"),
                           ui::mtInformation, {ui::mbOK});
            continue;
        }
        // A refused note is still counted below, so that a selection of unauthorised notes gets
        // its own message and not the one for an empty selection.
        if (selecao.FieldByName(QStringLiteral("SITUACAO"))->AsString() != QLatin1String("A"))
            recusadas << selecao.FieldByName(QStringLiteral("NUMERO_DOCUMENTO"))->AsString();
        if (selecao.FieldByName(QStringLiteral("TIPO_DOCUMENTO"))->AsString() == QLatin1String("1"))
            vNotaSaidaCancelamento = QStringLiteral("1");
        if (selecao.FieldByName(QStringLiteral("FORMA_EMISSAO"))->AsInteger() == 3) ++scan;
        ++contadas;
    }
    // Shows the message and then aborts, so a call to it does not return. The tests below
    // therefore run as a chain in which the first that fails is the only one reported.
    auto para = [](const QString& mensagem) {
        ui::MessageDlg(mensagem, ui::mtWarning, {ui::mbOK});
        rtl::Abort();
    };
    if (!recusadas.isEmpty())
        para(QStringLiteral("Não é permitido o cancelamento da(s) nota(s) ") + recusadas.join(QLatin1Char(',')) +
             QStringLiteral(" pois somente é permitido o cancelamento de notas fiscais Autorizadas! "));
    if (contadas == 0) para(QStringLiteral("Atenção! Selecione uma nota para prosseguir! "));
    // One note with emission form 3 is enough to demand that the screen's current form be 3 as
    // well.
    if (scan > 0 && retornaFormaEmissao().codigo != 3)
        para(QStringLiteral("Atenção! Para prosseguir altere o modo de emissão para SCAN, pois existe NFe selecionada "
                            "transmitida em Contigência SCAN "));
    if (V_ValidaSigSifApuracaoFechamentoAbate)
        para(QStringLiteral("Atenção! Operação não permitida, Data de Abate está fechada na Apuração do Mapa de Abate "
                            "SIGSIF. Caso seja necessário reabra a apuração.!"));
    if (V_ExistGuiaRecolhimento)
        para(QStringLiteral("Atenção! Operação não permitida, Nota(s) de Entrada de Acerto selecionada(s) possui(em) "
                            "Guia(s) de Recolhimento de ICMS vinculada(s). Deverá excluir todas as Guia Recolhimento ICMS "
                            "Antes de prosseguir com o cancelamento."));
}

// The occurrence is tied to the order, not to the note, hence the join through SEQUENCIAL_PEDIDO.
// COUNT(*) returns a row even when nothing matches, so no test for an empty result is needed.
bool TF_eDoc::VerificaBO(double id_nota) {
    data::Query Q(&Data_Base(), QStringLiteral("Q_VerificaBO"));
    Q.SQL().Add(QStringLiteral("SELECT COUNT(*) QTDE FROM VELDA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM B JOIN VELDA_MAT.NOTA_SAIDA S "
                               "ON S.SEQUENCIAL_PEDIDO = B.SEQUENCIAL_PEDIDO WHERE S.ID_NOTA_FISCAL = :ID_NFe"));
    Q.ParamByName(QStringLiteral("ID_NFe"))->SetAsFloat(id_nota);
    Q.Open();
    return Q.FieldByName(QStringLiteral("QTDE"))->AsInteger() > 0;
}

// Keeps the dialog's answers in members, where they serve every note of the run: cancelarNFeBanco
// reads the justification, the motive, the reprint option and the two ids. cancelamento_nota is
// the consent that the cancelling methods test before they act.
void TF_eDoc::dadosCancelamento(const QString& pJustificativa, const QString& pMotivo, int pReimprime,
                                int pIdRecepcaoProduto, int pSequencialPedidoDestino, bool pCancelamentoNota) {
    justificativa = pJustificativa;
    motivo = pMotivo;
    reimprime = pReimprime;
    id_recepcao_produto = pIdRecepcaoProduto;
    sequencial_pedido_destino = pSequencialPedidoDestino;
    cancelamento_nota = pCancelamentoNota;
}

// Needs the dialog that cancelarFacade has put in F_eDocCancelamento. The parameters are opened
// before the dialog and decide, after it, which way the notes are cancelled.
void TF_eDoc::gerenciaCancelamento(data::Query& selecao) {
    abreParametrosVenda(Q_Parametros.Active() && !Q_Parametros.IsEmpty()
                            ? Q_Parametros.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat()
                            : empresaAtiva());
    F_eDocCancelamento->MemoJustificativaCancelamento->Clear();
    F_eDocCancelamento->validaReimpressao(vNotaSaidaCancelamento);
    F_eDocCancelamento->ShowModal();
    // ShowModal's own result is not used; what counts is whether cancelamento_nota became true
    // while the dialog was open.
    if (!cancelamento_nota) return;
    // Decided once for the whole selection. Without a parameter row the company counts as not
    // using NF-e, and its notes are cancelled in the database only.
    const bool utilizaNFe =
        !Q_ParametrosVenda.IsEmpty() && Q_ParametrosVenda.FieldByName(QStringLiteral("UTILIZA_NFE"))->AsInteger() != 0;
    // With the filter lifted, the loop goes over all the rows of the selection and not only those
    // a filter left visible.
    selecao.SetFiltered(false);
    for (selecao.First(); !selecao.Eof(); selecao.Next()) {
        const double id = selecao.FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsFloat();
        // A note with a return occurrence was left out by the selection's check.
        if (VerificaBO(id)) continue;
        // Each note has its own transaction. An exception from one ends the loop: the earlier
        // notes keep their cancellation and the later ones are not tried.
        if (utilizaNFe)
            cancelarNFeManager(selecao.FieldByName(QStringLiteral("CHAVE_ACESSO"))->AsString(), id);
        else
            cancelarNFeBancoSemEdoc(id);
    }
    reselecionarDocumentos(selecao);
}

namespace {

// Closes and clears the query first, so it can be handed one already in use. DATA_CANCELAMENTO_NFE
// is the date already stored or, failing that, the database's current time, so it has a value for
// any note that is found.
void AbreCancelamento(data::Query& Q, double id_nota) {
    Q.Close();
    Q.SQL().Clear();
    Q.SQL().Add(QStringLiteral(
        "SELECT CHAVE_ACESSO, ID_NOTA_FISCAL, NUMERO_DOCUMENTO, SERIE, SITUACAO, JUSTIFICATIVA_CANCELAMENTO, DATA_EMISSAO, "
        "NVL(DATA_CANCELAMENTO, SYSDATE) DATA_CANCELAMENTO_NFE FROM VELDA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = "
        ":id_nota_fiscal"));
    Q.ParamByName(QStringLiteral("id_nota_fiscal"))->SetAsFloat(id_nota);
    Q.Open();
}

}  // namespace

// Serves both notes and CT-es: the caller passes 0 for the id that does not apply, and the "<> 0"
// tests keep that 0 from matching documents stored with a zero id. descricaoSituacao is written
// only when the result is true.
bool TF_eDoc::existeMDFeVinculado(double id_nota, double id_cte, QString& descricaoSituacao) {
    data::Query Q(&Data_Base(), QStringLiteral("Q_MDFeDocumentos"));
    Q.SQL().Add(QStringLiteral(
        "SELECT M.ID_MDFE, M.SITUACAO_MDFE, VELDA_FIS.PKG_MDFE.DESCRICAO_SITUACAO(M.SITUACAO_MDFE) DESCRICAO_SITUACAO "
        "FROM VELDA_FIS.MDFE M WHERE M.ID_MDFE IN (SELECT D.ID_MDFE FROM VELDA_FIS.MDFE_DOCUMENTO D WHERE "
        "(D.ID_NOTA_FISCAL = :ID_NOTA_FISCAL AND :ID_NOTA_FISCAL <> 0) OR (D.ID_CTE = :ID_CTE AND :ID_CTE <> 0)) "
        "ORDER BY M.ID_MDFE"));
    Q.ParamByName(QStringLiteral("ID_NOTA_FISCAL"))->SetAsFloat(id_nota);
    Q.ParamByName(QStringLiteral("ID_CTE"))->SetAsFloat(id_cte);
    Q.Open();
    // Any live manifest blocks the cancellation, not only the first one listed.
    for (; !Q.Eof(); Q.Next()) {
        const QString situacao = Q.FieldByName(QStringLiteral("SITUACAO_MDFE"))->AsString();
        // Only the situations "D" and "C" let the cancellation through; any other, an empty one
        // included, blocks it.
        if (situacao != QLatin1String("D") && situacao != QLatin1String("C")) {
            descricaoSituacao = Q.FieldByName(QStringLiteral("DESCRICAO_SITUACAO"))->AsString();
            return true;
        }
    }
    return false;
}

// Carries one note through the whole cancellation: checks, the database's package in an open
// transaction, the request to the manager, then commit or rollback by its answer. A failed check
// only shows a box and returns, so the loop goes on to the next note; an error throws and ends the
// loop.
void TF_eDoc::cancelarNFeManager(const QString& chave, double id_nota) {
    data::Query Q_cancelamento(&Data_Base(), QStringLiteral("Q_cancelamento"));
    // Reads the note again, because its situation may have changed since the selection was loaded
    // and while the dialog was open. A note that is no longer found has no "A" either and is
    // refused by the same test.
    AbreCancelamento(Q_cancelamento, id_nota);
    if (Q_cancelamento.FieldByName(QStringLiteral("SITUACAO"))->AsString() != QLatin1String("A")) {
        ui::MessageDlg(QStringLiteral("Atenção! Somente é permitido cancelar uma nota fiscal eletrônica na situação "
                                      "\"Autorizada\"!"),
                       ui::mtWarning, {ui::mbOK});
        return;
    }
    QString descricao;
    // The 0 stands for "no CT-e", which leaves only the note's side of the search.
    if (existeMDFeVinculado(id_nota, 0, descricao)) {
        ui::MessageDlg(QStringLiteral("Atenção! A Nota Fiscal não poderá ser cancelada pois está ligada a um MDFe que está "
                                      "com a situação \"") +
                           descricao + QStringLiteral("\"!"),
                       ui::mtWarning, {ui::mbOK});
        return;
    }
    setarSituacaoNFeProcessamento(id_nota);
    // Cleared so that the message of the previous note in the loop can't be shown for this one.
    vMensagemCancelamento.clear();
    const bool nfse = nfseAtiva();
    try {
        if (!cancelamento_nota) return;
        exibirLog(QStringLiteral("Configurando Cancelamento..."), ui::clBlack);
        // Joins a transaction that is already open instead of starting a second one. The commit or
        // rollback below then settles that earlier work too.
        if (!Data_Base().InTransaction()) Data_Base().StartTransaction();
        // The database goes first and stays uncommitted. If the package refuses, the manager is
        // not asked; if the manager refuses, the rollback undoes the package. The reverse order
        // could leave a note cancelled at the tax authority but not here. This call also fills a
        // blank justification, which the NF-e request below sends.
        cancelarNFeBanco(id_nota, Q_cancelamento.FieldByName(QStringLiteral("DATA_CANCELAMENTO_NFE"))->Value());
        // Gives empty text when no parameter row is loaded, so the request is still put together
        // with blank values.
        auto parametro = [this](const char* campo) {
            return Q_Parametros.IsEmpty() ? QString() : Q_Parametros.FieldByName(QString::fromLatin1(campo))->AsString();
        };
        const QString cnpj = parametro("CNPJ");
        TRetornoManager retorno;
        QString respostaCancelamento;
        exibirLog(QStringLiteral("Carregando dados Cancelamento..."), ui::clBlack);
        exibirLog(QStringLiteral("Recebendo Retorno..."), ui::clBlack);
        // An NFS-e is identified by city, series and number instead of the access key, and its
        // request carries no justification.
        if (nfse) {
            const QString resposta = enviaFormularioManager(
                QStringLiteral("/ManagerAPIWeb/nfse/cancela"),
                {{QStringLiteral("NomeCidade"), parametro("CIDADE")},
                 {QStringLiteral("SerieRPS"), Q_cancelamento.FieldByName(QStringLiteral("SERIE"))->AsString()},
                 {QStringLiteral("NumRPS"), Q_cancelamento.FieldByName(QStringLiteral("NUMERO_DOCUMENTO"))->AsString()},
                 {QStringLiteral("IDIntegracao"), Q_cancelamento.FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsString()},
                 {QStringLiteral("CNPJ"), cnpj},
                 {QStringLiteral("Grupo"), parametro("EDOC_GRUPO")}});
            // If this raises an exception, the handler below rolls the package's work back.
            validaException(resposta);
            retorno = validaRetornoCancelamento(resposta, chave, id_nota);
            // Replaces what the consultation found: for an NFS-e, an answer that got past
            // validaException counts as a cancellation.
            retorno.situacao = QStringLiteral("C");
            retorno.protocoloCancelamento.clear();
            data::Query Q(&Data_Base());
            Q.SQL().Add(QStringLiteral("SELECT TO_CHAR(SYSDATE, 'dd/mm/yyyy') HOJE FROM DUAL"));
            Q.Open();
            retorno.dataCancelamento = Q.FieldByName(QStringLiteral("HOJE"))->AsString();
            vMensagemCancelamento = QStringLiteral("Cancelamento de NFSe feito com sucesso!");
        } else {
            const QString resposta = enviaFormularioManager(
                QStringLiteral("/ManagerAPIWeb/nfe/cancela"),
                {{QStringLiteral("ChaveNota"), Q_cancelamento.FieldByName(QStringLiteral("CHAVE_ACESSO"))->AsString()},
                 {QStringLiteral("Justificativa"), justificativa},
                 {QStringLiteral("CNPJ"), cnpj},
                 {QStringLiteral("Grupo"), parametro("EDOC_GRUPO")}});
            validaException(resposta);
            // Kept for the refusal line further down. It stays empty for an NFS-e.
            respostaCancelamento = resposta;
            retorno = validaRetornoCancelamento(resposta, chave, id_nota);
        }
        // Any situation other than "C", a blank one included, counts as a refusal and undoes the
        // database's cancellation.
        if (retorno.situacao != QLatin1String("C")) {
            if (Data_Base().InTransaction()) Data_Base().Rollback();
            exibirLog(QString(), ui::clGreen);
            // The refusal in the family's result line: the note, the authority's code and its reason.
            const QStringList campos = delimitador.isEmpty() ? QStringList() : respostaCancelamento.split(delimitador);
            // Field 1 is the code, and everything from field 2 on is joined again so that a
            // delimiter inside the reason is not lost. With ";" as delimiter, "10;501;late;
            // refused" gives code 501 and the reason "late; refused". An empty delimiter yields no
            // fields, as splitting on it would break the text into single characters.
            if (!nfse && campos.size() > 1 && !campos.at(1).trimmed().isEmpty())
                exibirLog(QStringLiteral("NFe: ") + Q_cancelamento.FieldByName(QStringLiteral("NUMERO_DOCUMENTO"))->AsString() +
                              QStringLiteral(" : Código ") + campos.at(1).trimmed() + QStringLiteral("  ") +
                              campos.mid(2).join(delimitador),
                          ui::clRed);
        } else {
            // Commits before the XML and protocol are written back. If that later step fails, the
            // rollback in the handler can no longer undo the cancellation, which the manager has
            // already confirmed.
            if (Data_Base().InTransaction()) Data_Base().Commit();
            if (!nfse) {
                // The closing true tells the method that cancelarNFeBanco has already run for this
                // note, so the package is not called a second time.
                setarSituacaoNFeCancelada(id_nota, Q_cancelamento.FieldByName(QStringLiteral("CHAVE_ACESSO"))->AsString(),
                                          retorno.protocoloCancelamento, retorno.dataCancelamento, true);
                cancelarFaturamentoSupplierPay(id_nota);
            }
            exibirLog(QString(), ui::clGreen);
        }
        // Runs after a refusal as well as after a success; the text comes from the manager's
        // answer or, for an NFS-e, is the fixed one set above.
        exibirLog(vMensagemCancelamento, ui::clGreen);
        vMensagemCancelamento.clear();
    } catch (const rtl::EAbort&) {
        // An abort undoes the work too, but without a log line or a box.
        if (Data_Base().InTransaction()) Data_Base().Rollback();
        throw;
    } catch (const std::exception& e) {
        // Undone before the box: while it waits for the clerk, no other session's save waits on this one.
        if (Data_Base().InTransaction()) Data_Base().Rollback();
        // The reason in red first: the box points at it while it is up.
        exibirLog(Texto(e), ui::clRed);
        // The choice of the box's text depends on UTILIZA_NFE, so the parameters are opened if the
        // failure found them closed.
        if (!Q_ParametrosVenda.Active()) abreParametrosVenda(empresaAtiva());
        const bool utilizaNFe =
            !Q_ParametrosVenda.IsEmpty() && Q_ParametrosVenda.FieldByName(QStringLiteral("UTILIZA_NFE"))->AsInteger() != 0;
        ui::MessageDlg(utilizaNFe ? QStringLiteral("Ocorreu um erro durante o cancelamento da NFe.\rVerifique a mensagem "
                                                   "destacada em vermelho no campo \"Progresso\" !")
                                  : QStringLiteral("Ocorreu um erro durante o cancelamento da NFe.\rSegue abaixo o erro "
                                                   "retornado.\r") +
                                        Texto(e),
                       ui::mtError, {ui::mbOK});
        // The special type tells cancelarFacade that the clerk has already seen this error, and it
        // stops the remaining notes.
        throw ECancelamentoRegistrado(Texto(e));
    }
}

// Leaves the transaction to its caller: this method itself neither starts, commits nor rolls back.
void TF_eDoc::cancelarNFeBanco(double id_nota, const QVariant& data_cancelamento) {
    data::Query Q_cancelamento(&Data_Base(), QStringLiteral("Q_cancelamento"));
    AbreCancelamento(Q_cancelamento, id_nota);
    // A blank justification is replaced by the one stored on the note or, if that is null, by a
    // fixed text. The result goes into the member, not a local, so that the manager's request made
    // afterwards carries the same words as the database.
    if (justificativa.trimmed().isEmpty()) {
        data::Field* anterior = Q_cancelamento.FieldByName(QStringLiteral("JUSTIFICATIVA_CANCELAMENTO"));
        justificativa = anterior->IsNull() ? QStringLiteral("Erro na Digitação da Nota Fiscal") : anterior->AsString();
    }
    // The reception and the destination of the note itself when the dialog asked them per document.
    data::Query* selecao = &Q_NFeSelecionada;
    // Reads the current row of Q_NFeSelecionada, so it depends on the caller's loop standing on
    // the note being cancelled. A closed query or an absent field gives 0, which counts as "not
    // informed" below.
    auto daNota = [&](const char* campo) {
        data::Field* f = selecao->Active() ? selecao->FindField(QString::fromLatin1(campo)) : nullptr;
        return f ? f->AsFloat() : 0;
    };
    // The dialog may be absent here, as setarSituacaoNFeCancelada can call this method outside a
    // dialog's run; hence the null test.
    const bool porDocumento = F_eDocCancelamento && F_eDocCancelamento->vVariosDocumentosComLeitor;
    // With 12 from the dialog and 57 on the note, the result is 57 when the dialog asked per
    // document and 12 otherwise. When both are below 1 it is null, so the package gets "no value"
    // and not a zero id.
    auto valor = [&](int doContexto, const char* campo) -> QVariant {
        if (doContexto < 1 && daNota(campo) < 1) return QVariant();
        return porDocumento ? QVariant(daNota(campo)) : QVariant(doContexto);
    };
    try {
        data::Query Q(&Data_Base());
        // Both calls share one block, so the user is set in the same session right before the
        // package runs.
        Q.SQL().Add(QStringLiteral(
            "BEGIN VELDA.PKG_VELDA.SET_USUARIO(USER); VELDA_NFE.PKG_NOTA_FISCAL.CANCELAR_NFE(:id_nota_fiscal, "
            ":reimprime_nota, :justificativa, :data_cancelamento, :motivo_cancelamento, :id_recepcao_fisica, "
            ":sequencia_pedido_destino); END;"));
        Q.ParamByName(QStringLiteral("id_nota_fiscal"))->SetAsFloat(id_nota);
        Q.ParamByName(QStringLiteral("reimprime_nota"))->SetAsInteger(reimprime);
        Q.ParamByName(QStringLiteral("justificativa"))->SetAsString(justificativa);
        Q.ParamByName(QStringLiteral("data_cancelamento"))->SetAsDateTime(data_cancelamento.toDateTime());
        Q.ParamByName(QStringLiteral("motivo_cancelamento"))->SetAsString(motivo);
        Q.ParamByName(QStringLiteral("id_recepcao_fisica"))->SetValue(valor(id_recepcao_produto, "ID_RECEPCAO_PRODUTO"));
        Q.ParamByName(QStringLiteral("sequencia_pedido_destino"))
            ->SetValue(valor(sequencial_pedido_destino, "SEQUENCIAL_PEDIDO_DESTINO"));
        Q.ExecSQL();
    } catch (const rtl::EAbort&) {
        throw;
    } catch (const std::exception& e) {
        // The package's error text goes through MensagemPacote before it is thrown on; the caller
        // does the rollback and shows it.
        throw rtl::Exception(MensagemPacote(Texto(e)));
    }
}

// The answer supplies only the message, its fields from the third on. The situation, which decides
// between commit and rollback, comes from consulting the note by its key. Without a delimiter the
// whole answer is a single field and the message stays empty.
TRetornoManager TF_eDoc::validaRetornoCancelamento(const QString& retorno, const QString& chave, double id_nota) {
    const QStringList campos = delimitador.isEmpty() ? QStringList{retorno} : retorno.split(delimitador);
    vMensagemCancelamento = campos.mid(2).join(delimitador);
    TRetornoManager r;
    consultarNFePorChave(chave, id_nota, r);
    return r;
}

// The last argument is the closing tag expected in the XML. The older form is tried first and the
// event form only when that gives nothing, so the result can still be empty when neither is found.
QString TF_eDoc::retornaXmlCancelamento(const QString& chave) {
    const QString xml = xmlCancelamentoManager(QStringLiteral("nfe"), QStringLiteral("xmlcancdestinatario"),
                                               QStringLiteral("TspdNFe"), chave, QStringLiteral("</procCancNFe>"));
    if (!xml.isEmpty()) return xml;
    // A manager of the event layout keeps the cancellation as its event's procEventoNFe.
    return xmlCancelamentoManager(QStringLiteral("nfe"), QStringLiteral("xmlcancdestinatario"), QStringLiteral("TspdNFe"),
                                  chave, QStringLiteral("</procEventoNFe>"));
}

// Writes the cancelled state, the protocol and the XML on the note. With pacoteExecutado false it
// first runs the package itself, for a caller that has not done so.
void TF_eDoc::setarSituacaoNFeCancelada(double id_nota, const QString& chave, const QString& protocolo,
                                        const QString& data, bool pacoteExecutado) {
    try {
        // Fetched before anything is changed, so a failure in the fetch leaves the note as it was.
        const QString xml = retornaXmlCancelamento(chave);
        if (!pacoteExecutado) {
            data::Query Q_cancelamento(&Data_Base(), QStringLiteral("Q_cancelamento"));
            AbreCancelamento(Q_cancelamento, id_nota);
            cancelarNFeBanco(id_nota, Q_cancelamento.FieldByName(QStringLiteral("DATA_CANCELAMENTO_NFE"))->Value());
        }
        data::Query Q(&Data_Base());
        // The block commits on its own, and with it whatever the open transaction holds, including
        // a package call made just above. Replication mode is switched off on the error path too;
        // otherwise a failed UPDATE would leave it on for the session. The date arrives as text
        // and must follow the day/month/year order of the mask.
        Q.SQL().Add(QStringLiteral(
            "BEGIN VELDA.PKG_RPL.ENABLE_REPLICATION_MODE; UPDATE VELDA_NFE.NOTA_FISCAL SET XML_CANCELAMENTO = "
            ":xmlCancelamento, NUMERO_PROTOCOLO_CANCELAMENTO = :numero_protocolo, SITUACAO = 'C', DATA_CANCELAMENTO = "
            "TO_DATE(:data_cancelamento, 'dd/MM/YYYY HH24:MI:ss') WHERE ID_NOTA_FISCAL = :id_nota_fiscal; "
            "VELDA.PKG_RPL.DISABLE_REPLICATION_MODE; COMMIT; EXCEPTION WHEN OTHERS THEN "
            "VELDA.PKG_RPL.DISABLE_REPLICATION_MODE; RAISE; END;"));
        Q.ParamByName(QStringLiteral("xmlCancelamento"))->SetAsMemo(xml);
        Q.ParamByName(QStringLiteral("numero_protocolo"))->SetAsString(protocolo);
        Q.ParamByName(QStringLiteral("data_cancelamento"))->SetAsString(data);
        Q.ParamByName(QStringLiteral("id_nota_fiscal"))->SetAsFloat(id_nota);
        Q.ExecSQL();
    } catch (const rtl::EAbort&) {
        throw;
    } catch (const std::exception& e) {
        throw rtl::Exception(Texto(e));
    }
}

// The counterpart of cancelarNFeManager for a company without NF-e: the same reading and situation
// test, but no manager to wait for, so the package's work is committed at once.
void TF_eDoc::cancelarNFeBancoSemEdoc(double id_nota) {
    data::Query Q_cancelamento(&Data_Base(), QStringLiteral("Q_cancelamento"));
    AbreCancelamento(Q_cancelamento, id_nota);
    if (Q_cancelamento.FieldByName(QStringLiteral("SITUACAO"))->AsString() != QLatin1String("A")) {
        ui::MessageDlg(QStringLiteral("Atenção! Somente é permitido cancelar uma nota fiscal eletrônica na situação "
                                      "\"Impressa\"!"),
                       ui::mtWarning, {ui::mbOK});
        return;
    }
    // Without the dialog's consent the method ends before a transaction is opened.
    if (!cancelamento_nota) return;
    try {
        if (!Data_Base().InTransaction()) Data_Base().StartTransaction();
        cancelarNFeBanco(id_nota, Q_cancelamento.FieldByName(QStringLiteral("DATA_CANCELAMENTO_NFE"))->Value());
        Data_Base().Commit();
    } catch (const rtl::EAbort&) {
        if (Data_Base().InTransaction()) Data_Base().Rollback();
        throw;
    } catch (const std::exception& e) {
        // Undone before the box: while it waits for the clerk, no other session's save waits on this one.
        if (Data_Base().InTransaction()) Data_Base().Rollback();
        // The reason in red first: the box points at it while it is up.
        exibirLog(Texto(e), ui::clRed);
        // The box is left out when the configured country code is 5860; the red line and the
        // exception remain. A blank or non-numeric setting converts to 0, so the box is shown.
        if (LeConfiguracao(QStringLiteral("CODIGO_PAIS_EMPRESA")).toInt() != 5860)
            ui::MessageDlg(QStringLiteral("Ocorreu um erro durante o cancelamento da Nota.\rVerifique a mensagem destacada "
                                          "em vermelho no campo \"\"Progresso\"\" !"),
                           ui::mtError, {ui::mbOK});
        // As in cancelarNFeManager, this ends the loop over the selection and keeps cancelarFacade
        // from logging the error twice.
        throw ECancelamentoRegistrado(Texto(e));
    }
}

// ---------------------------------------------------------------- CT-e

void TF_eDoc::gerenciaCancelamentoCTe(data::Query& selecao) {
    F_eDocCancelamento->MemoJustificativaCancelamento->Clear();
    F_eDocCancelamento->validaReimpressao(vNotaSaidaCancelamento);
    F_eDocCancelamento->ShowModal();
    if (!cancelamento_nota) return;
    // Asked once, after the consent and before any CT-e is touched, so an exception here ends the
    // run with nothing changed.
    consultarStatusServicoCTe();
    QList<double> ctes;
    // Copies the ids before the first cancellation, so the work does not depend on where the
    // selection's cursor stands or on what its rows become meanwhile.
    for (selecao.First(); !selecao.Eof(); selecao.Next()) ctes << selecao.FieldByName(QStringLiteral("ID_CTE"))->AsFloat();
    for (double id : ctes) cancelarCTeManager(id);
    reselecionarCTe(selecao);
}

// Any received amount above zero on a linked title counts, so a partial payment blocks the
// cancellation as well.
bool TF_eDoc::existeTituloRecebidoCTe(double id_cte) {
    data::Query Q(&Data_Base());
    Q.SQL().Add(QStringLiteral("SELECT COUNT(*) QTDE FROM VELDA_FIS.CTE_TITULO_RECEBER T WHERE T.ID_CTE = :ID_CTE AND "
                               "VELDA_FIN.PKG_TITULO_RECEBER.VALOR_RECEBIDO_TODOS(T.SEQUENCIAL_TITULO_RECEBER) > 0"));
    Q.ParamByName(QStringLiteral("ID_CTE"))->SetAsFloat(id_cte);
    Q.Open();
    return Q.FieldByName(QStringLiteral("QTDE"))->AsInteger() > 0;
}

// Follows cancelarNFeManager, with an extra check on received titles, a way out for documents
// issued elsewhere, and the decision taken from the code in the manager's answer instead of a
// consultation.
void TF_eDoc::cancelarCTeManager(double id_cte) {
    data::Query Q(&Data_Base(), QStringLiteral("Q_CancelamentoCTe"));
    // The outer joins keep the CT-e's row even when the issuer, the company or the state is not
    // registered. The CNPJ or the time zone is then empty, whereas an inner join would make the
    // CT-e look as if it did not exist.
    Q.SQL().Add(QStringLiteral(
        "SELECT C.ID_CTE, C.JUSTIFICATIVA_CANCELAMENTO, C.DATA_CANCELAMENTO, C.SITUACAO, C.CHAVE_ACESSO, "
        "VELDA.SO_NUMERO(E.CPF_CNPJ) CNPJ, NVL(C.DATA_CANCELAMENTO, SYSDATE) DATA_CANCELAMENTO_CTE, UF.FUSO_HORARIO FUSO "
        "FROM VELDA_FIS.CTE C LEFT JOIN VELDA_VEN.ENTIDADE E ON E.ID_ENTIDADE = C.ID_EMITENTE LEFT JOIN VELDA_FIS.EMPRESA M "
        "ON M.CODIGO_EMPRESA = C.CODIGO_EMPRESA LEFT JOIN VELDA_MAT.ESTADO UF ON UF.UF = M.UF WHERE C.ID_CTE = :id_cte"));
    Q.ParamByName(QStringLiteral("id_cte"))->SetAsFloat(id_cte);
    Q.Open();
    // A CT-e that is not found has no situation "A" and stops here as well.
    if (Q.FieldByName(QStringLiteral("SITUACAO"))->AsString() != QLatin1String("A")) {
        ui::MessageDlg(QStringLiteral("Atenção! Somente é permitido cancelar uma CTe na situação \"Autorizada\"!"),
                       ui::mtWarning, {ui::mbOK});
        return;
    }
    QString descricao;
    if (existeMDFeVinculado(0, id_cte, descricao)) {
        ui::MessageDlg(QStringLiteral("Atenção! O CTe não poderá ser cancelado pois está ligado a um MDFe que está com a "
                                      "situação \"") +
                           descricao + QStringLiteral("\"!"),
                       ui::mtWarning, {ui::mbOK});
        return;
    }
    if (existeTituloRecebidoCTe(id_cte)) {
        ui::MessageDlg(QStringLiteral("Atenção! O CTe não poderá ser cancelado pois existe titulo receber baixado. Por favor "
                                      "cancele a baixa do Titulo se quiser continuar o Cancelamento!\""),
                       ui::mtWarning, {ui::mbOK});
        return;
    }
    setarSituacaoCTeProcessamento(id_cte);
    vMensagemCancelamentoCTe.clear();
    if (!cancelamento_nota) return;
    exibirLog(QStringLiteral("Configurando Cancelamento..."), ui::clBlack);
    if (!Data_Base().InTransaction()) Data_Base().StartTransaction();
    // Settled before the manager is asked, since the request sends this text; cancelarCTeBanco
    // does not receive it. The order of preference is the dialog's text, then the one stored on
    // the CT-e, then the fixed one.
    if (justificativa.trimmed().isEmpty())
        justificativa = Q.FieldByName(QStringLiteral("JUSTIFICATIVA_CANCELAMENTO"))->IsNull()
                            ? QStringLiteral("Erro na Digitação da Nota Fiscal")
                            : Q.FieldByName(QStringLiteral("JUSTIFICATIVA_CANCELAMENTO"))->AsString();
    vJustificativaCancelamentoCTe = justificativa;
    try {
        // Runs first and uncommitted, for the same reason as with the NF-e: a refusal by the
        // package must come before the request to the manager, and a refusal by the manager must
        // still be reversible here.
        cancelarCTeBanco(id_cte, Q.FieldByName(QStringLiteral("DATA_CANCELAMENTO_CTE"))->Value());
        if (retornaDocumentoEmitidoForaSistema(id_cte) != 0) {
            // Issued outside the system: cancelled in the database only.
            if (Data_Base().InTransaction()) Data_Base().Commit();
            // Leaves before the request and before setarSituacaoCTeCancelado, so such a CT-e gets
            // only what the package wrote.
            return;
        }
        const QString chave = Q.FieldByName(QStringLiteral("CHAVE_ACESSO"))->AsString();
        exibirLog(QStringLiteral("Carregando dados Cancelamento..."), ui::clBlack);
        exibirLog(QStringLiteral("Recebendo Retorno..."), ui::clBlack);
        const QString resposta = enviaFormularioManager(
            QStringLiteral("/ManagerAPIWeb/cte/cancela"),
            {{QStringLiteral("ChaveNota"), chave},
             {QStringLiteral("Justificativa"), justificativa},
             {QStringLiteral("fuso"), Q.FieldByName(QStringLiteral("FUSO"))->AsString()},
             {QStringLiteral("CNPJ"), Q.FieldByName(QStringLiteral("CNPJ"))->AsString()},
             {QStringLiteral("Grupo"),
              Q_Parametros.IsEmpty() ? QString() : Q_Parametros.FieldByName(QStringLiteral("EDOC_GRUPO"))->AsString()}});
        validaException(resposta);
        const QString codigo = validaRetornoCancelamentoCTe(resposta, id_cte);
        // Only these two codes confirm the cancellation. Any other, an empty one included, rolls
        // the package back and shows the message in red, without an exception, so the next CT-e is
        // still tried.
        if (codigo == QLatin1String("101") || codigo == QLatin1String("135")) {
            // The commit comes before the write-back, so a failure in setarSituacaoCTeCancelado
            // does not undo a cancellation the manager has accepted.
            if (Data_Base().InTransaction()) Data_Base().Commit();
            setarSituacaoCTeCancelado(chave, QStringLiteral("N"), id_cte);
        } else {
            if (Data_Base().InTransaction()) Data_Base().Rollback();
            exibirLog(QString(), ui::clGreen);
            exibirLog(vMensagemCancelamentoCTe, ui::clRed);
        }
    } catch (const rtl::EAbort&) {
        if (Data_Base().InTransaction()) Data_Base().Rollback();
        throw;
    } catch (const std::exception& e) {
        // Undone before the box: while it waits for the clerk, no other session's save waits on this one.
        if (Data_Base().InTransaction()) Data_Base().Rollback();
        // The reason in red first: the box points at it while it is up.
        exibirLog(Texto(e), ui::clRed);
        ui::MessageDlg(QStringLiteral("Ocorreu um erro durante o cancelamento da CTe.\rVerifique a mensagem destacada em "
                                      "vermelho no campo \"Progresso\" !"),
                       ui::mtError, {ui::mbOK});
        // Ends the loop over the CT-es; cancelarFacade then reloads the list and still runs the
        // insurance step for those already cancelled.
        throw ECancelamentoRegistrado(Texto(e));
    }
}

// Works inside the caller's transaction and leaves commit and rollback to it. The situation "C" is
// fixed in the call.
void TF_eDoc::cancelarCTeBanco(double id_cte, const QVariant& data_cancelamento) {
    try {
        data::Query Q(&Data_Base());
        Q.SQL().Add(QStringLiteral("BEGIN VELDA.PKG_VELDA.SET_USUARIO(USER); VELDA_FIS.PKG_CTE.CANCELAR_CTE(:id_cte, "
                                   ":data_cancelamento, 'C'); END;"));
        Q.ParamByName(QStringLiteral("id_cte"))->SetAsFloat(id_cte);
        Q.ParamByName(QStringLiteral("data_cancelamento"))->SetAsDateTime(data_cancelamento.toDateTime());
        Q.ExecSQL();
    } catch (const rtl::EAbort&) {
        throw;
    } catch (const std::exception& e) {
        throw rtl::Exception(MensagemPacote(Texto(e)));
    }
}

// Called from cancelarFacade, whose guard switches the buttons back on; this method only switches
// them off. The check and the question stand before the try, so an exception or a "No" there
// leaves without reloading the list.
void TF_eDoc::cancelarMDFeFacade() {
    data::Query* selecao = selecionarMDFe();
    verificaSelecaoCancelamentoMDFe(*selecao);
    if (ui::MessageDlg(QStringLiteral("Deseja realmente Cancelar esta(s) MDFe(s)?"), ui::mtConfirmation,
                       {ui::mbYes, ui::mbNo}) != ui::mrYes)
        return;
    try {
        abreParametrosVenda(Q_MDFe.Active() && !Q_MDFe.IsEmpty() ? Q_MDFe.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat()
                                                                 : empresaAtiva());
        DialogoCancelamento d(this);
        RichProgresso->Clear();
        justificativa.clear();
        // As in the other routes, the consent starts as false, so an earlier run's answer can't
        // carry over to this one.
        cancelamento_nota = false;
        habilitarBotoes(false, false);
        gerenciaCancelamentoMDFe(*selecao);
    } catch (const rtl::EAbort&) {
        throw;
    } catch (const std::exception& e) {
        reselecionarMDFe(*selecao);
        // The error ends here and is not thrown on, so cancelarFacade returns normally after it.
        exibirLog(Texto(e), ui::clRed);
    }
}
