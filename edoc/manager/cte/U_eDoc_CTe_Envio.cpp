// TF_eDoc, CT-e send, resolve, service status and emission mode: the batch (layouts 2.00 and 3.00) or one
// request per CT-e (4.00) to the document manager, and the write-back of each result into VELDA_FIS.CTE,
// each step its own short transaction.

#include <QRegularExpression>
#include <QSet>

#include "core/U_DataModule_Library.h"
#include "core/U_Utilitarios.h"
#include "core/U_VELDA.h"
#include "edoc/manager/U_eDoc.h"
#include "edoc/manager/cte/U_eDoc_CTe_Pedido.h"
#include "platform/net/Http.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/GridCx.h"
#include "platform/ui/RichEdit.h"
#include "platform/ui/StdCtrls.h"

namespace {

// Splits a manager reply at any of the three line endings and drops the empty pieces, so callers
// need no test for blank lines: "A=1\r\n\r\nB=2" gives two lines, an empty reply gives none.
QStringList LinhasResposta(const QString& texto) {
    return texto.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")), Qt::SkipEmptyParts);
}

// what() is read as UTF-8 so that accented texts survive; descartarCTe compares such a text with
// the message it gets from here.
QString Mensagem(const std::exception& e) {
    return QString::fromUtf8(e.what());
}

}  // namespace

// ---------------------------------------------------------------- send

void TF_eDoc::transmitirCTe(data::Query& selecao) {
    // The selection is checked outside the try: a refusal has already shown its own dialogs, so
    // the method just leaves, with the log and the ticks untouched.
    if (!validarSelecaoCTe(QStringLiteral("E"))) return;
    try {
        // The status comes first because it throws when the service cannot be read, and then no
        // CT-e has been changed yet. It also clears the log, so it has to run before the lines of
        // the send are written.
        if (selecao.Active() && !selecao.IsEmpty()) consultarStatusServicoCTe();
        RichProgresso->Clear();
        enviarLoteCTe(selecao);
        exibirLog(QString(), ui::clBlack);
        averbarSeguroCTe(selecao, true);
    } catch (const std::exception& e) {
        reselecionarCTe(selecao);
        exibirLog(Mensagem(e), ui::clRed);
    }
}

// Checks list 1 for sending ("E") or, with any other value, for resolving. The checks do not stop
// at the first refusal: each shows its own dialog and lowers the result, so the user learns of all
// the obstacles in one go.
bool TF_eDoc::validarSelecaoCTe(const QString& operacao) {
    bool resultado = true;
    const bool envio = operacao == QLatin1String("E");
    if (!Q_CTeSelecionado.Active() || Q_CTeSelecionado.IsEmpty()) {
        ui::MessageDlg(QStringLiteral("Atenção! Selecione um CTe para prosseguir! "), ui::mtWarning, {ui::mbOK});
        resultado = false;
    }
    {
        data::Query Q(&Data_Base());
        // Counts the CT-e that stand in the way, not the good ones. NVL is needed because a
        // comparison with NULL is never true in SQL, and a CT-e without SITUACAO or FECHADO would
        // slip through. For a send with one closed D, one open D and one closed P, the count is 2
        // and the send is refused.
        Q.SQL().Add(QStringLiteral("SELECT COUNT(*) QTDE FROM VELDA_FIS.CTE WHERE ID_CTE IN (SELECT NUMERO FROM "
                                   "VELDA.CLAUSULA_IN WHERE CHAVE = 1) AND (NVL(SITUACAO, ' ') <> :SITUACAO OR "
                                   "NVL(FECHADO, 0) = 0)"));
        Q.ParamByName(QStringLiteral("SITUACAO"))->SetAsString(envio ? QStringLiteral("D") : QStringLiteral("P"));
        Q.Open();
        if (Q.FieldByName(QStringLiteral("QTDE"))->AsInteger() > 0) {
            ui::MessageDlg(envio ? QStringLiteral("Atenção! Somente é permitido enviar CTe fechado e em Digitação!\rUtilize o "
                                                  "botão resolver caso tenha CTe em Processamento.")
                                 : QStringLiteral("Atenção! Somente é permitido resolver CTe em Processamento!\rUtilize o "
                                                  "botão enviar caso tenha CTe em Digitação."),
                           ui::mtWarning, {ui::mbOK});
            resultado = false;
        }
    }
    // A loading list with trip CT-e: the sale notes of the CT-e's trip orders must be authorised first.
    if (Q_VerificaFat_NFe_CTe.Active() && !Q_VerificaFat_NFe_CTe.IsEmpty()) {
        data::Query Q(&Data_Base(), QStringLiteral("Q_buscaNotaporCte"));
        Q.SQL().Add(QStringLiteral(
            "SELECT DISTINCT C.NUMERO_DOCUMENTO NUMERO_CTE, N.NUMERO_DOCUMENTO NUMERO_NFE FROM VELDA_FIS.CTE C JOIN "
            "VELDA_FIS.CTE_VIAGEM_PEDIDO VP ON ") + QString::fromLatin1(kCTeDoPedidoViagem) + QStringLiteral(
            " JOIN VELDA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = VP.SEQUENCIAL_NOTA_SAIDA "
            "JOIN VELDA_NFE.NOTA_FISCAL N ON N.ID_NOTA_FISCAL = NS.ID_NOTA_FISCAL WHERE C.ID_CTE IN (SELECT NUMERO FROM "
            "VELDA.CLAUSULA_IN WHERE CHAVE = 1) AND NVL(N.SITUACAO, ' ') <> 'A' ORDER BY C.NUMERO_DOCUMENTO, "
            "N.NUMERO_DOCUMENTO"));
        Q.Open();
        QStringList lista;
        for (; !Q.Eof(); Q.Next())
            lista << QStringLiteral("CTe ") + Q.FieldByName(QStringLiteral("NUMERO_CTE"))->AsString() +
                         QStringLiteral(" - NFe ") + Q.FieldByName(QStringLiteral("NUMERO_NFE"))->AsString();
        // The list is built for both operations, but it blocks only a send: a CT-e being resolved
        // has already gone to the manager, so its notes no longer hold it back.
        if (envio && !lista.isEmpty()) {
            ui::MessageDlg(QStringLiteral("Atenção! O(s) CTe(s) possuem NFe(s) que ainda não foram Autorizadas!\rVerifique: \r") +
                               lista.join(QLatin1Char(',')),
                           ui::mtWarning, {ui::mbOK});
            resultado = false;
        }
    }
    // Code 5 is FS-DA, the contingency mode; a reason made only of blanks counts as missing.
    if (envio && retornaFormaEmissaoCTe().codigo == 5 && retornaMotivoContingencia().trimmed().isEmpty()) {
        ui::MessageDlg(QStringLiteral("Atenção! Informe o motivo da Contingência para prosseguir! "), ui::mtWarning,
                       {ui::mbOK});
        resultado = false;
    }
    return resultado;
}

// Sends the selection and writes back what the manager answers. The value returned is the last
// result read, not a summary, and it is an untouched TRetornoManager when no CT-e got that far.
// Errors that are not tied to one CT-e's reply are left to transmitirCTe.
TRetornoManager TF_eDoc::enviarLoteCTe(data::Query& selecao) {
    TRetornoManager retorno;
    // With automatic numbering on in the manager, the whole run stops here, before any CT-e is
    // marked or built. The name is compared without case and blanks: in "NumeroAutomatico=1" the
    // sign is at position 16, the left part is the name and the rest is "1". A line without a name
    // or without the sign is skipped.
    for (const QString& linha : LinhasResposta(requisitaManager(QStringLiteral("/ManagerAPIWeb/cte/modo?GetConfig=1")))) {
        const qsizetype igual = linha.indexOf(QLatin1Char('='));
        if (igual > 0 && linha.left(igual).trimmed().compare(QLatin1String("NumeroAutomatico"), Qt::CaseInsensitive) == 0 &&
            linha.mid(igual + 1).trimmed() == QLatin1String("1"))
            throw rtl::Exception(QStringLiteral("Atenção! Operação não permitida!\r    O ducumento CT-e está com "
                                                "numeração\r      automática ativa no ManagerEdoc."));
    }
    abreParametros(empresaAtiva());
    const QString versao = Q_Parametros.IsEmpty() ? QString()
                                                  : Q_Parametros.FieldByName(QStringLiteral("VERSAO_CTE_MODAL"))->AsString();
    const TFormaEmissao forma = retornaFormaEmissaoCTe();
    // The per-CT-e steps before its TX2 goes in; false when the checks leave it out (it stays in D).
    auto prepara = [&](TCTe& cte, const QString& rotulo) {
        // The order matters. The check comes before any write, so a refused CT-e keeps its state.
        // P is set before the text is built and posted: if the run breaks after that,
        // validarSelecaoCTe refuses a second send and lets the CT-e through only to resolve, which
        // asks the manager what became of it.
        if (!validarDadosCTe(rotulo, cte.id_cte)) return false;
        cte.descricaoFormaEmissao = forma.descricao;
        setarFormaEmissaoCTe(cte);
        setarSituacaoCTeProcessamento(cte.id_cte);
        montarTX2CTe(cte);
        return true;
    };
    // Used when a CT-e was posted but its reply could not be read or stored: its emission mode is
    // recorded once more. A failure here is dropped because the caller is about to log the error
    // that led to it.
    auto reaplicaForma = [&](double id) {
        try {
            TCTe cte;
            cte.id_cte = id;
            cte.descricaoFormaEmissao = forma.descricao;
            setarFormaEmissaoCTe(cte);
        } catch (const std::exception&) {
        }
    };
    // Reads the row the cursor of selecao is on at the moment of the call, so it must not be used
    // after the cursor has moved on to another CT-e.
    auto numero = [&selecao]() { return selecao.FieldByName(QStringLiteral("NUMERO_DOCUMENTO"))->AsString(); };

    // Anything but 4.00 takes the batch path, including an empty version when the company has no
    // parameter row.
    if (versao.trimmed() != QLatin1String("4.00")) {
        exibirLog(QStringLiteral("Montando lote de envio CTe..."), ui::clBlack);
        QStringList lote;
        // The number returned here is the filter of the enquiry after the post, so it has to
        // belong to this very batch.
        const double numeroLote = montarCabecalhoLoteCTe(lote);
        lote << QStringLiteral("Formato=tx2");
        int incluidos = 0;
        for (selecao.First(); !selecao.Eof(); selecao.Next()) {
            TCTe cte;
            cte.id_cte = selecao.FieldByName(QStringLiteral("ID_CTE"))->AsFloat();
            if (!prepara(cte, numero())) continue;
            lote << cte.CTe;
            ++incluidos;
            exibirLog(QStringLiteral("CTe ") + numero() + QStringLiteral(" adicionado ao lote."), ui::clBlack);
        }
        // A batch without any CT-e is refused by the manager, so it is not posted.
        if (incluidos == 0) return retorno;
        exibirLog(QStringLiteral("Enviando Lote...aguardando retorno da SEFAZ"), ui::clBlack);
        validaException(enviaFormularioManager(QStringLiteral("/ManagerAPIWeb/cte/envia"),
                                               {{QStringLiteral("arquivo"), lote.join(QStringLiteral("\r\n"))}}));
        // The order of Campos is a contract with the loop below, which takes the access key from
        // position 1, after nprotenvio at 0. The batch number goes through qint64 because a double
        // would be written in short form: 1234567 would become "1.23457e+06" and match no batch.
        const QString resposta = requisitaManager(
            QStringLiteral("/ManagerAPIWeb/cte/consulta?Campos=nprotenvio,chave,cstat,xmotivo,situacao,envemail,"
                           "emailtomador,dtCancelamento,dtAutorizacao,nct,serie,nprotcanc,xmlcteautorizado&Visao=TspdCTe&"
                           "Filtro=lote=") +
            QString::number(qint64(numeroLote)));
        // Reopened so that Locate searches the access keys as they stand in the database after the
        // preparation, not as they were when the selection was first read.
        selecao.Close();
        selecao.Open();
        for (const QString& linha : LinhasResposta(resposta)) {
            // Splitting by an empty delimiter would cut the line into single characters, so the
            // line is then kept whole; it has no second field, and the key test below skips it.
            const QStringList campos = delimitador.isEmpty() ? QStringList{linha} : linha.split(delimitador);
            const QString chave = campos.size() > 1 ? campos.at(1) : QString();
            if (chave.isEmpty() || !selecao.Locate(QStringLiteral("CHAVE_ACESSO"), chave)) continue;
            const double id = selecao.FieldByName(QStringLiteral("ID_CTE"))->AsFloat();
            // One try per reply line: a CT-e whose result cannot be read or stored is logged, and
            // the others of the batch are still written back.
            try {
                TRetornoManager r;
                interpretarRetornoManager(id, chave, false, forma.descricao, linha, r);
                atualizarSituacaoCTe(r, false);
                exibirResultadoCTe(r);
                retorno = r;
            } catch (const std::exception& e) {
                reaplicaForma(id);
                exibirLog(Mensagem(e), ui::clRed);
            }
        }
        return retorno;
    }

    // 4.00: one request per CT-e, in the order the grid shows them; a row's CT-e is the selected one of
    // that number and series, each sent once.
    ui::GridTableView* grade = tabVisivel(TabSheetViagem) && PageControl1->ActivePage() == TabSheetViagem
                                   ? cxGridDBTViagem
                                   : cxGridDBTCTeAvulso;
    // The groups are opened first so that the rows inside them are among the view's records; the
    // group rows themselves fail IsData and are passed over.
    grade->ViewData.Expand(true);
    const ui::GridColumn* colNumero = grade->GetColumnByFieldName(QStringLiteral("NUMERO_DOCUMENTO"));
    const ui::GridColumn* colSerie = grade->GetColumnByFieldName(QStringLiteral("SERIE"));
    // Holds the ids already dealt with, since number and series may not tell two rows apart. With
    // ids 70 and 71 both shown as number 15 of one series, the first grid row takes 70; the second
    // finds 70 in the set and goes on to 71.
    QSet<double> enviados;
    for (int i = 0; i < grade->ViewData.RecordCount(); ++i) {
        ui::GridViewRecord linha = grade->ViewData.Records(i);
        if (!linha.IsData()) continue;
        const QString documento = linha.Values(colNumero->Index()).toString();
        const QString serie = colSerie ? linha.Values(colSerie->Index()).toString() : QString();
        bool achou = false;
        // The search leaves the cursor of selecao on the CT-e it found, and the reads that follow
        // depend on that. A grid row that is not in the selection finds nothing and is skipped.
        for (selecao.First(); !selecao.Eof(); selecao.Next())
            if (numero() == documento && (!colSerie || selecao.FieldByName(QStringLiteral("SERIE"))->AsString() == serie) &&
                !enviados.contains(selecao.FieldByName(QStringLiteral("ID_CTE"))->AsFloat())) {
                achou = true;
                break;
            }
        if (!achou) continue;
        TCTe cte;
        cte.id_cte = selecao.FieldByName(QStringLiteral("ID_CTE"))->AsFloat();
        // Entered before the checks, so a CT-e that fails them is not tried again through another
        // grid row.
        enviados.insert(cte.id_cte);
        const QString numeroCTe = numero();
        // A CT-e that fails its checks is not posted: the format line alone would be refused.
        if (!prepara(cte, selecao.FieldByName(QStringLiteral("CHAVE_ACESSO"))->AsString())) continue;
        QStringList lote{QStringLiteral("Formato=tx2")};
        lote << cte.CTe;
        exibirLog(QStringLiteral("CTe ") + numeroCTe + QStringLiteral(" enviado a SEFAZ."), ui::clBlack);
        exibirLog(QStringLiteral("CTe ") + numeroCTe + QStringLiteral(" aguardando retorno da SEFAZ"), ui::clBlack);
        // This stands outside the try below: a refused or failed post ends the whole run and the
        // rest of the grid is not sent, whereas a failure in the enquiry concerns one CT-e and the
        // loop goes on.
        validaException(enviaFormularioManager(QStringLiteral("/ManagerAPIWeb/cte/envia"),
                                               {{QStringLiteral("arquivo"), lote.join(QStringLiteral("\r\n"))}}));
        try {
            TRetornoManager r;
            consultarCTePorChave(cte.chave_acesso, cte.id_cte, r);
            // Only an authorised CT-e is written back here. In any other state it keeps the P set
            // by prepara, which is the state that resolverCTeFacade accepts, so its outcome is
            // fetched by a later resolve.
            if (r.situacao == QLatin1String("A")) {
                atualizarSituacaoCTe(r, false);
                exibirResultadoCTe(r);
                exibirLog(QString(), ui::clBlack);
            }
            retorno = r;
        } catch (const std::exception& e) {
            reaplicaForma(cte.id_cte);
            exibirLog(Mensagem(e), ui::clRed);
        }
    }
    return retorno;
}

// The mode is read from the combo at the moment of the call and replaces whatever description the
// caller had put into cte.
void TF_eDoc::setarFormaEmissaoCTe(TCTe& cte) {
    const TFormaEmissao forma = retornaFormaEmissaoCTe();
    cte.descricaoFormaEmissao = forma.descricao;
    // FS-DA is the CT-e's contingency.
    gravarFormaEmissao(QStringLiteral("CTE"), QStringLiteral("ID_CTE"), cte.id_cte, forma, forma.codigo == 5,
                       QStringLiteral("Problemas ao setar a forma de Emissão do CTe! "));
}

// From here on the CT-e is barred from a new send until its result is written or a resolve returns
// it to D. The block commits on its own, so the mark survives a later failure.
void TF_eDoc::setarSituacaoCTeProcessamento(double id_cte) {
    executaNoBloco(QStringLiteral("BEGIN UPDATE VELDA_FIS.CTE SET SITUACAO = 'P', USUARIO_TRANSMISSAO = TRIM(USER) "
                                  "WHERE ID_CTE = :ID; COMMIT; END;"),
                   [id_cte](data::Query& Q) { Q.ParamByName(QStringLiteral("ID"))->SetAsFloat(id_cte); },
                   QStringLiteral("Problemas ao setar a CTe em processamento\r"), false);
}

// Asks for one document by access key and hands the line to lerLinhaConsultaManager, which fills
// retorno. Some field names differ from those of the batch enquiry (motivo and numero instead of
// xmotivo and nct), so the two lists cannot simply be swapped.
void TF_eDoc::consultarCTePorChave(const QString& chave, double id_cte, TRetornoManager& retorno) {
    const QString linha = requisitaManager(
        QStringLiteral("/ManagerAPIWeb/cte/consulta?limite=1&Campos=nprotenvio,chave,cstat,motivo,situacao,envemail,"
                       "emailtomador,dtCancelamento,dtAutorizacao,numero,serie&Filtro=chave=") +
        CodificaURL(chave));
    lerLinhaConsultaManager(linha, id_cte, retorno);
}

// ---------------------------------------------------------------- write-back

void TF_eDoc::atualizarSituacaoCTe(TRetornoManager& retorno, bool resolvendo) {
    // The XML goes first: if storing it throws, the state is not touched, and a CT-e in P can
    // still be resolved. A missing XML or an error reply does not throw, so the state is written
    // all the same.
    gravarXmlCTe(retorno);
    const QString& s = retorno.situacao;
    if (s == QLatin1String("A"))
        setarSituacaoCTeAutorizado(retorno);
    else if (s == QLatin1String("G"))
        setarSituacaoCTeDenegado(retorno.id_documento);
    else if (s == QLatin1String("C"))
        setarSituacaoCTeCancelado(retorno.chaveAcesso, QStringLiteral("R"), retorno.id_documento);
    else if (s == QLatin1String("P"))
        setarSituacaoCTeProcessamento(retorno.id_documento);
    else if (s == QLatin1String("D") && resolvendo) {
        // The manager must let go of the document before the CT-e returns to D, from where it can
        // be sent again; if the discard throws, the state stays as it was. During a send a D
        // result gets no state change, because this branch needs resolvendo.
        descartarCTe(retorno.chaveAcesso);
        setarSituacaoCTeDigitacao(retorno.id_documento);
    }
}

// Takes the XML that came with the result or else asks the manager for it. With nothing to store
// it returns quietly, so an XML saved earlier is not overwritten by an empty one; only a failure
// of the storing itself becomes an exception.
void TF_eDoc::gravarXmlCTe(const TRetornoManager& r) {
    try {
        QString xml = r.xmlDestinatario;
        if (xml.isEmpty()) {
            // A failed request counts as having no XML: the CT-e's result is already known and
            // must not be lost because the file could not be fetched.
            try {
                xml = requisitaManager(QStringLiteral("/ManagerAPIWeb/cte/xml?ChaveNota=") + CodificaURL(r.chaveAcesso));
            } catch (const std::exception&) {
                xml.clear();
            }
            // An error reply is not the CT-e's XML: the stored one stays, and the manager's word is shown.
            if (validaExceptionSemRetornarExcecao(xml)) {
                exibirLog(xml, ui::clRed);
                return;
            }
        }
        if (xml.isEmpty()) return;
        data::Query Q(&Data_Base());
        Q.SQL().Add(QStringLiteral("UPDATE VELDA_FIS.CTE SET ARQUIVO_CTE = :XML WHERE ID_CTE = :ID"));
        Q.ParamByName(QStringLiteral("XML"))->SetAsMemo(xml);
        Q.ParamByName(QStringLiteral("ID"))->SetAsFloat(r.id_documento);
        Q.ExecSQL();
    } catch (const std::exception& e) {
        throw rtl::Exception(QStringLiteral("Problemas ao setar o XML no CTe!\r") + Mensagem(e));
    }
}

// The guard keeps a date and protocol from being stored for a result other than A. The date text
// must follow the mask in the block; in Oracle an empty text is NULL, so a reply without a date
// leaves DATA_AUTORIZACAO empty.
void TF_eDoc::setarSituacaoCTeAutorizado(const TRetornoManager& r) {
    if (r.situacao != QLatin1String("A")) return;
    executaNoBloco(QStringLiteral("BEGIN UPDATE VELDA_FIS.CTE SET SITUACAO = 'A', DATA_AUTORIZACAO = TO_DATE(:DATA, "
                                  "'dd/MM/YYYY HH24:MI:ss'), NUMERO_PROTOCOLO = :PROTOCOLO WHERE ID_CTE = :ID; COMMIT; END;"),
                   [&r](data::Query& Q) {
                       Q.ParamByName(QStringLiteral("DATA"))->SetAsString(r.dataAutorizacao);
                       Q.ParamByName(QStringLiteral("PROTOCOLO"))->SetAsString(r.protocolo);
                       Q.ParamByName(QStringLiteral("ID"))->SetAsFloat(r.id_documento);
                   },
                   QStringLiteral("Problemas ao setar a CTe para Autorizada\r"), false);
}

void TF_eDoc::setarSituacaoCTeDenegado(double id_cte) {
    data::Query Q(&Data_Base());
    // Replication mode is switched on only around this update. The exception handler switches it
    // off before raising again, as it would otherwise stay on for whatever the same session does
    // next.
    Q.SQL().Add(QStringLiteral("BEGIN VELDA.PKG_RPL.ENABLE_REPLICATION_MODE; UPDATE VELDA_FIS.CTE SET SITUACAO = 'G' "
                               "WHERE ID_CTE = :ID; COMMIT; VELDA.PKG_RPL.DISABLE_REPLICATION_MODE; EXCEPTION WHEN OTHERS "
                               "THEN VELDA.PKG_RPL.DISABLE_REPLICATION_MODE; RAISE; END;"));
    Q.ParamByName(QStringLiteral("ID"))->SetAsFloat(id_cte);
    Q.ExecSQL();
    // A second block with its own commit, run once the state is stored: if CANCELAR_CTE fails, the
    // CT-e is already in G and the exception goes to the caller.
    data::Query C(&Data_Base());
    C.SQL().Add(QStringLiteral("BEGIN VELDA_FIS.PKG_CTE.CANCELAR_CTE(:ID, SYSDATE, 'G'); COMMIT; END;"));
    C.ParamByName(QStringLiteral("ID"))->SetAsFloat(id_cte);
    C.ExecSQL();
}

// Gathers the cancellation date and XML from the manager before it writes anything, so a failed
// enquiry leaves the row alone. With tipo "R" the block also runs CANCELAR_CTE; other values only
// update the row.
void TF_eDoc::setarSituacaoCTeCancelado(const QString& chave, const QString& tipo, double id_cte) {
    try {
        TRetornoManager consulta;
        consultarCTePorChave(chave, id_cte, consulta);
        const QString xml = retornaXmlCancelamentoCTe(chave);
        data::Query Q(&Data_Base());
        // The state, the XML and CANCELAR_CTE share one commit here, unlike in
        // setarSituacaoCTeDenegado: if the package call fails, the CT-e does not become C. ID is
        // used twice in the block but is bound once by name.
        Q.SQL().Add(QStringLiteral("BEGIN VELDA.PKG_RPL.ENABLE_REPLICATION_MODE; UPDATE VELDA_FIS.CTE SET SITUACAO = 'C', "
                                   "XML_CANCELAMENTO = :XML, DATA_CANCELAMENTO = TO_DATE(:DATA, 'dd/MM/YYYY HH24:MI:ss') "
                                   "WHERE ID_CTE = :ID; IF :TIPO = 'R' THEN VELDA_FIS.PKG_CTE.CANCELAR_CTE(:ID, SYSDATE, "
                                   "'C'); END IF; COMMIT; VELDA.PKG_RPL.DISABLE_REPLICATION_MODE; EXCEPTION WHEN OTHERS "
                                   "THEN VELDA.PKG_RPL.DISABLE_REPLICATION_MODE; RAISE; END;"));
        Q.ParamByName(QStringLiteral("XML"))->SetAsMemo(xml);
        Q.ParamByName(QStringLiteral("DATA"))->SetAsString(consulta.dataCancelamento);
        Q.ParamByName(QStringLiteral("TIPO"))->SetAsString(tipo);
        Q.ParamByName(QStringLiteral("ID"))->SetAsFloat(id_cte);
        Q.ExecSQL();
    } catch (const std::exception& e) {
        throw rtl::Exception(QStringLiteral("Problemas ao setar a CTe Cancelado\r") + Mensagem(e));
    }
}

QString TF_eDoc::retornaXmlCancelamentoCTe(const QString& chave) {
    return xmlCancelamentoManager(QStringLiteral("cte"), QStringLiteral("xmlctecancelamento"), QStringLiteral("TspdCTe"),
                                  chave, QStringLiteral("</procEventoCTe>"));
}

// Besides returning to D, the CT-e goes back to emission mode 1 (Normal), so a mode recorded by an
// earlier send does not linger; the next send records its own.
void TF_eDoc::setarSituacaoCTeDigitacao(double id_cte) {
    executaNoBloco(QStringLiteral("BEGIN UPDATE VELDA_FIS.CTE SET SITUACAO = 'D', FORMA_EMISSAO = 1 WHERE ID_CTE = :ID; "
                                  "COMMIT; END;"),
                   [id_cte](data::Query& Q) { Q.ParamByName(QStringLiteral("ID"))->SetAsFloat(id_cte); },
                   QStringLiteral("Problemas ao setar a CTe em digitação\r"), false);
}

// Removes the document from the manager. Callers set D only after this returns, so an exception
// here also keeps the CT-e from being reopened.
void TF_eDoc::descartarCTe(const QString& chave) {
    QString retorno;
    try {
        retorno = enviaFormularioManager(QStringLiteral("/ManagerAPIWeb/cte/descarta"), {{QStringLiteral("chaveNota"), chave}});
        validaException(retorno);
    } catch (const std::exception& e) {
        // A document the manager does not have needs no discarding, so this counts as success. The
        // word is cut short to match both "encontrado" and "encontrada".
        if (Mensagem(e).contains(QStringLiteral("não foi encontrad"))) return;
        throw rtl::Exception(QStringLiteral("Problemas ao descartar CTe do Manager e-Doc!") + Mensagem(e));
    }
}

// Reads the reply as protocol, code and message, in that order, and stores the cancellation only
// for codes 101 and 135. vJustificativaCancelamentoCTe must be filled before the call, as its text
// is saved with the row. A reply with fewer fields has an empty code and is thrown as an error.
QString TF_eDoc::validaRetornoCancelamentoCTe(const QString& retorno, double id_cte) {
    const QStringList campos = delimitador.isEmpty() ? QStringList{retorno} : retorno.split(delimitador);
    const QString protocolo = campos.value(0);
    const QString codigo = campos.value(1);
    // The message may itself contain the delimiter, so the remaining fields are joined again: with
    // "|", the reply "123|135|Evento|registrado" gives protocol 123, code 135 and the message
    // "Evento|registrado". It is set before the code is tested because the exception carries it.
    vMensagemCancelamentoCTe = campos.mid(2).join(delimitador);
    if (codigo != QLatin1String("101") && codigo != QLatin1String("135")) throw rtl::Exception(vMensagemCancelamentoCTe);
    executaNoBloco(QStringLiteral("BEGIN UPDATE VELDA_FIS.CTE SET NUMERO_PROTOCOLO_CANCELAMENTO = :PROTOCOLO, "
                                  "JUSTIFICATIVA_CANCELAMENTO = :JUSTIFICATIVA, USUARIO_CANCELAMENTO = TRIM(USER), "
                                  "SITUACAO = 'C' WHERE ID_CTE = :ID; END;"),
                   [&](data::Query& Q) {
                       Q.ParamByName(QStringLiteral("PROTOCOLO"))->SetAsString(protocolo);
                       Q.ParamByName(QStringLiteral("JUSTIFICATIVA"))->SetAsString(vJustificativaCancelamentoCTe);
                       Q.ParamByName(QStringLiteral("ID"))->SetAsFloat(id_cte);
                   },
                   QString(), false);
    exibirLog(QString(), ui::clGreen);
    exibirLog(vMensagemCancelamentoCTe, ui::clGreen);
    return codigo;
}

void TF_eDoc::exibirResultadoCTe(const TRetornoManager& r) {
    const QString inicio = QStringLiteral("CTe: ") + r.numero_documento + QStringLiteral(" : Resultado: ");
    // A CT-e in P under FS-DA is the expected outcome of contingency, not a failure, so it is
    // shown in green and without a code. The text compared is the one retornaFormaEmissaoCTe puts
    // into descricao; changing it there would turn these lines red.
    if (r.situacao == QLatin1String("C") ||
        (r.situacao == QLatin1String("P") && r.descricaoFormaEmissao == QLatin1String("FS-DA"))) {
        exibirLog(inicio + r.descricaoRetorno, ui::clGreen);
        return;
    }
    const QString linha = inicio + r.codigoRetorno.trimmed() + QStringLiteral("  ") + r.descricaoRetorno;
    if (r.situacao == QLatin1String("P") || r.situacao == QLatin1String("D") || r.situacao == QLatin1String("G"))
        exibirLog(linha, ui::clRed);
    else if (r.situacao == QLatin1String("A"))
        exibirLog(linha, ui::clGreen);
    else
        exibirLog(linha, ui::clBlack);
}

// Refreshes the visible grid and ticks the rows that selecao holds. Errors are only logged,
// because this runs inside catch blocks: an exception from here would keep the original message
// from being shown.
void TF_eDoc::reselecionarCTe(data::Query& selecao) {
    try {
        QList<double> ids;
        if (selecao.Active())
            for (selecao.First(); !selecao.Eof(); selecao.Next()) ids << selecao.FieldByName(QStringLiteral("ID_CTE"))->AsFloat();
        // The ids have to be collected before this point, since reopening the grid's query drops
        // the ticks. An inactive selecao gives no ids, and the grid comes back with nothing ticked
        // by this loop.
        data::Query* grade = tabVisivel(TabSheetViagem) && PageControl1->ActivePage() == TabSheetViagem ? &Q_Viagem : &Q_Cte;
        grade->Close();
        grade->Open();
        for (grade->First(); !grade->Eof(); grade->Next()) {
            if (!ids.contains(grade->FieldByName(QStringLiteral("ID_CTE"))->AsFloat())) continue;
            grade->Edit();
            grade->FieldByName(QStringLiteral("SEL"))->SetAsInteger(1);
            grade->Post();
        }
        grade->First();
    } catch (const std::exception& e) {
        exibirLog(Mensagem(e), ui::clBlack);
    }
}

// Returns normally only if the selection may be cancelled; otherwise it warns and aborts. The
// whole selection is read first, so the message names all the CT-e that are not in A and not just
// the first.
void TF_eDoc::verificaSelecaoCancelamentoCTe(data::Query& selecao) {
    QStringList naoAutorizadas;
    bool scan = false;
    for (selecao.First(); !selecao.Eof(); selecao.Next()) {
        if (selecao.FieldByName(QStringLiteral("SITUACAO"))->AsString() != QLatin1String("A"))
            naoAutorizadas << selecao.FieldByName(QStringLiteral("NUMERO_DOCUMENTO"))->AsString();
        scan = scan || selecao.FieldByName(QStringLiteral("FORMA_EMISSAO"))->AsInteger() == 3;
    }
    auto para = [](const QString& mensagem) {
        ui::MessageDlg(mensagem, ui::mtWarning, {ui::mbOK});
        rtl::Abort();
    };
    if (!naoAutorizadas.isEmpty())
        para(QStringLiteral("Não é permitido o cancelamento da(s) CTe(s) ") + naoAutorizadas.join(QLatin1Char(',')) +
             QStringLiteral(" pois somente é permitido o cancelamento de CTe Autorizadas! "));
    if (selecao.IsEmpty()) para(QStringLiteral("Atenção! Selecione uma CTe para prosseguir! "));
    // Mode 3 is SCAN. The question goes to retornaFormaEmissao because retornaFormaEmissaoCTe has
    // no entry for that mode among its cases.
    if (scan && retornaFormaEmissao().codigo != 3)
        para(QStringLiteral("Atenção! Para prosseguir altere o modo de emissão para SCAN, pois existe CTe selecionada "
                            "transmitida em Contigência SCAN "));
}

// ---------------------------------------------------------------- resolve

void TF_eDoc::resolverCTeFacade(data::Query& selecao) {
    try {
        RichProgresso->Clear();
        // The mode is tested before the selection and before the status enquiry, so in contingency
        // nothing is asked of the service and no CT-e is touched.
        if (retornaFormaEmissaoCTe().codigo != 1) {
            ui::MessageDlg(QStringLiteral("Atenção! Somente é possível utilizar o Resolve no modo Normal!"), ui::mtWarning,
                           {ui::mbOK});
            return;
        }
        if (!validarSelecaoCTe(QStringLiteral("R"))) return;
        if (selecao.Active() && !selecao.IsEmpty()) consultarStatusServicoCTe();
        // Ids and keys are copied out first, so the loop does not depend on the cursor of selecao
        // while states are being rewritten. resolverCTe handles its own errors, and one CT-e that
        // fails does not stop the next.
        QList<QPair<double, QString>> ctes;
        for (selecao.First(); !selecao.Eof(); selecao.Next())
            ctes << qMakePair(selecao.FieldByName(QStringLiteral("ID_CTE"))->AsFloat(),
                              selecao.FieldByName(QStringLiteral("CHAVE_ACESSO"))->AsString());
        for (const auto& [id, chave] : ctes) {
            resolverCTe(id, chave);
            exibirLog(QString(), ui::clBlack);
        }
        averbarSeguroCTe(selecao, true);
    } catch (const std::exception& e) {
        reselecionarCTe(selecao);
        exibirLog(Mensagem(e), ui::clRed);
    }
}

// Asks the manager for the CT-e's state and triggers a resolve only if that state is still open; a
// final state is written back directly. Exceptions are logged here, so the caller gets whatever
// retorno held at that point and cannot tell a failure from the return alone.
TRetornoManager TF_eDoc::resolverCTe(double id_cte, const QString& chave) {
    TRetornoManager retorno;
    try {
        exibirLog(QStringLiteral("Consultando CTe ..."), ui::clBlack);
        consultarCTePorChave(chave, id_cte, retorno);
        // An empty state counts as open too: the manager has given no verdict, so the resolve has
        // to be tried.
        static const QStringList pendentes = {QStringLiteral("P"), QString(), QStringLiteral("REGISTRADA"),
                                              QStringLiteral("ENVIADA"), QStringLiteral("REJEITADA")};
        if (!pendentes.contains(retorno.situacao)) {
            if (retorno.descricaoRetorno.isEmpty())
                retorno.descricaoRetorno = QStringLiteral("CTe Resolvido, faça as correções e transmita novamente");
        } else {
            exibirLog(QStringLiteral("Setando parâmetros ..."), ui::clBlack);
            exibirLog(QStringLiteral("Resolvendo CTe..."), ui::clBlack);
            try {
                const QString resposta =
                    enviaFormularioManager(QStringLiteral("/ManagerAPIWeb/cte/resolve"), {{QStringLiteral("chaveNota"), chave}});
                if (servicoSefazParalisado(resposta)) rtl::Abort();
                validaException(resposta);
            } catch (const net::ENetError&) {
                // No reply is no answer: the CT-e stays in processing for a later resolve.
                throw;
            } catch (const std::exception& e) {
                // The exception named here means the manager holds no such CT-e, so there is
                // nothing to discard and it goes straight back to D. In the other cases the
                // discard comes first, and if that throws, the CT-e stays in P. The rethrow skips
                // the write-back below and ends in the log.
                if (!Mensagem(e).contains(QLatin1String("EspdManCTeHandleNotFoundException"))) descartarCTe(chave);
                setarSituacaoCTeDigitacao(id_cte);
                throw;
            }
            interpretarRetornoManager(id_cte, chave, true, QString(), QString(), retorno);
        }
        exibirLog(QStringLiteral("Processando retorno..."), ui::clBlack);
        // Passing true is what allows a D result to discard the document and reopen the CT-e for
        // correction.
        atualizarSituacaoCTe(retorno, true);
        exibirResultadoCTe(retorno);
    } catch (const rtl::EAbort& e) {
        exibirLog(Mensagem(e), ui::clRed);
    } catch (const std::exception& e) {
        exibirLog(Mensagem(e), ui::clRed);
    }
    return retorno;
}

// Needs both the word and one of the codes. The digits alone prove nothing, as 108 may be part of
// an access key or a protocol; the word without a code is not taken as a stoppage either.
bool TF_eDoc::servicoSefazParalisado(const QString& retorno) {
    const QString r = retorno.toUpper();
    if (!r.contains(QLatin1String("PARALISADO"))) return false;
    if (retorno.contains(QLatin1String("108"))) {
        exibirLog(QStringLiteral("SEFAZ: Serviço paralizado Momentaneamente"), ui::clRed);
        return true;
    }
    if (retorno.contains(QLatin1String("109"))) {
        exibirLog(QStringLiteral("SEFAZ: Serviço paralizado sem Previsão"), ui::clRed);
        return true;
    }
    return false;
}

// ---------------------------------------------------------------- status and mode

void TF_eDoc::carregarModosCTe() {
    // The order is fixed: lerStatusServicoCTe sets the combo by these positions and
    // retornaFormaEmissaoCTe turns them into codes. A mode inserted in the middle would make CT-e
    // go out under the wrong emission mode.
    comboModo->ClearItems();
    for (const char* modo : {"Normal", "FS-DA", "SVC-RS", "SVC-SP"}) comboModo->AddItem(QString::fromLatin1(modo));
    comboModo->SetItemIndex(0);
}

void TF_eDoc::consultarStatusServicoCTe() {
    // The button doubles as a lock: while it is disabled the call returns without asking, so close
    // repeats, such as the one from averbarSeguroCTe after a send, cost no request. Returning
    // therefore does not prove that the service answered.
    if (!btnAtualizaStatus->Enabled()) return;
    btnAtualizaStatus->SetEnabled(false);
    try {
        exibirLog(QStringLiteral("Consultando Status do Serviço..."), ui::clBlack);
        const QString retorno = requisitaManager(QStringLiteral("/ManagerAPIWeb/cte/status"));
        // With an expired certificate there is no status to read: the labels stay as they were,
        // the log is kept and the timer is not started.
        if (!verificaCertificadoVencido(retorno)) {
            validaException(retorno);
            lerStatusServicoCTe(retorno);
            RichProgresso->Clear();
            TimerAtualizaStatus->SetEnabled(true);
        }
    } catch (const std::exception& e) {
        throw rtl::Exception(Mensagem(e));
    }
}

// Works through the reply from left to right, cutting off what has been read, so the steps cannot
// be reordered. With "AMBIENTE=Homologação|MODOATUAL=Normal|", the first cut leaves
// "Homologação|MODOATUAL=Normal|"; the label gets the text before MODOATUAL, with the bar blanked
// and trimmed.
void TF_eDoc::lerStatusServicoCTe(const QString& retorno) {
    QString s = retorno;
    auto limpa = [](QString t) {
        t.replace(QLatin1Char('|'), QLatin1Char(' ')).replace(QLatin1Char(';'), QLatin1Char(' '));
        return t.trimmed();
    };
    // Without the marker the whole remaining text is returned, so a shortened reply still fills
    // the label.
    auto ate = [&s](const QString& marca) {
        const qsizetype p = s.indexOf(marca);
        return p >= 0 ? s.left(p) : s;
    };
    auto corta = [&s](qsizetype n) { s = s.mid(std::max<qsizetype>(n, 0)); };
    {
        const QString m = QStringLiteral("AMBIENTE=");
        const qsizetype p = s.indexOf(m);
        if (p >= 0) corta(p + m.size());
    }
    lblAmbiente->SetCaption(limpa(ate(QStringLiteral("MODOATUAL"))));
    {
        const QString m = QStringLiteral("MODOATUAL=");
        const qsizetype p = s.indexOf(m);
        if (p >= 0) corta(p + m.size());
    }
    // Only the first ten characters are searched, so that a mode name further along, such as the
    // NORMAL= field, is not mistaken for the current mode. "SVCRS|SCAN" gives "SVCRS" and position
    // 2; an unknown mode leaves the combo as it is.
    const QString inicio = s.left(10).toUpper();
    QString modo;
    if (inicio.contains(QLatin1String("NORMAL")))
        modo = s.left(6).trimmed();
    else if (inicio.contains(QLatin1String("FSDA")))
        modo = s.left(4).trimmed();
    else if (inicio.contains(QLatin1String("SVCRS")) || inicio.contains(QLatin1String("SVCSP")))
        modo = s.left(5).trimmed();
    // The service writes the mode in either case ("NORMAL", "Normal"): compared without case.
    const QString m = modo.toUpper();
    if (m == QLatin1String("NORMAL"))
        comboModo->SetItemIndex(0);
    else if (m == QLatin1String("FSDA"))
        comboModo->SetItemIndex(1);
    else if (m == QLatin1String("SVCRS"))
        comboModo->SetItemIndex(2);
    else if (m == QLatin1String("SVCSP"))
        comboModo->SetItemIndex(3);
    GroupBoxMotivoContingencia->SetVisible(comboModo->ItemIndex() == 1);
    // The cut positions count from 1, as the manager's reply layout was read.
    corta(s.indexOf(QLatin1String("SCAN=")) + 1 + 8);
    lblScan->SetCaption(limpa(ate(QStringLiteral("NORMAL="))));
    corta(s.indexOf(QLatin1String("NORMAL=")) + 1 + 10);
    lblSefaz->SetCaption(limpa(ate(QStringLiteral("[Estatística]"))));
}

// Turns the combo's position into the emission code: 1 gives 5, 2 gives 7 and 3 gives 8. Position
// 0, or no choice at all, keeps the defaults of TFormaEmissao. The reason is filled in for every
// mode, though validarSelecaoCTe asks for it only with code 5.
TFormaEmissao TF_eDoc::retornaFormaEmissaoCTe() {
    TFormaEmissao forma;
    forma.MotivoContingencia = retornaMotivoContingencia();
    switch (comboModo->ItemIndex()) {
        case 1:
            forma.codigo = 5;
            forma.descricao = QStringLiteral("FS-DA");
            break;
        case 2:
            forma.codigo = 7;
            forma.descricao = QStringLiteral("SVC-RS");
            break;
        case 3:
            forma.codigo = 8;
            forma.descricao = QStringLiteral("SVC-SP");
            break;
        default:
            break;
    }
    return forma;
}

void TF_eDoc::alterarModoCTe(const QString& modo) {
    try {
        RichProgresso->Clear();
        exibirLog(QStringLiteral("Solicitando alteração de modo ..."), ui::clBlack);
        // The manager's mode names have no hyphen: "FS-DA" is sent as "FSDA" and "SVC-RS" as
        // "SVCRS", the same forms that lerStatusServicoCTe recognises in the reply.
        const QString retorno = requisitaManager(QStringLiteral("/ManagerAPIWeb/cte/modo?Modo=") +
                                                 CodificaURL(QString(modo).remove(QLatin1Char('-')).trimmed()));
        exibirLog(QStringLiteral("recuperando retorno ..."), ui::clBlack);
        validaException(retorno);
        validarModo(retorno);
        // Outside FS-DA the status is read again, which also sets the combo from the mode the
        // manager reports. An error in it lands in the catch below and is shown as a failed
        // change, even though the manager has already accepted the mode.
        if (comboModo->ItemIndex() != 1) consultarStatusServicoCTe();
        if (modo.toUpper() != QLatin1String("FS-DA")) {
            GroupBoxMotivoContingencia->SetVisible(false);
            ui::MessageDlg(QStringLiteral("Modo de Emissão alterado com sucesso para ") + modo, ui::mtInformation,
                           {ui::mbOK});
        } else {
            GroupBoxMotivoContingencia->SetVisible(true);
            ui::MessageDlg(QStringLiteral("Modo de Emissão alterado com sucesso para Contingência ") + modo +
                               QStringLiteral("\rInforme o Motivo da Contingência."),
                           ui::mtInformation, {ui::mbOK});
        }
    } catch (const std::exception& e) {
        ui::MessageDlg(QStringLiteral("Problemas ao alterar Modo! Verifique a mensagem em vermelho no campo Progresso!\r") +
                           Mensagem(e),
                       ui::mtError, {ui::mbOK});
    }
}

// Tells contingency from everything else: only FSDA gives "CONTINGENCIA" and updates the screen;
// the other modes, SVC included, return "NORMAL" and leave the combo and labels alone.
QString TF_eDoc::retornaModoCTe() {
    const QString retorno = requisitaManager(QStringLiteral("/ManagerAPIWeb/cte/modo?getconfig"));
    validaException(retorno);
    if (!retorno.toUpper().contains(QLatin1String("MODOOPERACAO=FSDA"))) return QStringLiteral("NORMAL");
    QString texto = retorno;
    texto.replace(QLatin1Char('|'), QLatin1Char(' ')).replace(QStringLiteral("#$"), QStringLiteral(" "));
    const QString marca = QStringLiteral("AMBIENTE=");
    // The marker is looked for in an upper-case copy and its position is applied to the text
    // itself. One character is taken after it: "AMBIENTE=2" shows Homologação, while any other
    // value, or no marker, shows Produção.
    const qsizetype p = texto.toUpper().indexOf(marca);
    const QString ambiente = p >= 0 ? texto.mid(p + marca.size(), 1) : QString();
    lblAmbiente->SetCaption(ambiente == QLatin1String("2") ? QStringLiteral("Homologação") : QStringLiteral("Produção"));
    comboModo->SetItemIndex(1);
    GroupBoxMotivoContingencia->SetVisible(true);
    return QStringLiteral("CONTINGENCIA");
}
