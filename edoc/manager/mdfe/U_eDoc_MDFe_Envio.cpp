// TF_eDoc, MDF-e send, resolve, service status and emission mode: one batch of the ticked manifests to the
// document manager, each manifest of the reply consulted by its key, and the write-back of each result into
// VELDA_FIS.MDFE, each step its own short transaction.

#include <QRegularExpression>

#include "core/U_DataModule_Library.h"
#include "core/U_Utilitarios.h"
#include "core/U_VELDA.h"
#include "edoc/manager/U_eDoc.h"
#include "platform/net/Http.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/GridCx.h"
#include "platform/ui/RichEdit.h"
#include "platform/ui/StdCtrls.h"

namespace {

// Carriage return plus line feed is tried first, so a Windows line end counts as one break, and
// empty pieces are dropped: "a\r\n\r\nb" gives "a" and "b". An empty reply gives an empty list, so
// the loops over it simply do not run.
QStringList LinhasResposta(const QString& texto) {
    return texto.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")), Qt::SkipEmptyParts);
}

// The text of what() is read as UTF-8, so accented Portuguese messages reach the log and the
// dialogs intact.
QString Mensagem(const std::exception& e) {
    return QString::fromUtf8(e.what());
}

// The status code goes after the key, as in every consult line the reader takes.
const QString kCamposEnvio = QStringLiteral(
    "nprotenvio,chave,cstat,motivo,situacao,envemail,email,dtCancelamento,dtAutorizacao,nmdf,serie,nprotcanc,dtEncerramento,"
    "nprotenc,nlote");

}  // namespace

// ---------------------------------------------------------------- send

void TF_eDoc::transmitirMDFe(data::Query& selecao) {
    // The check below takes its loading list, and the number shown in the warning, from the row
    // the cursor stands on, so the cursor is put on the first one before anything is read.
    selecao.First();
    {
        // The loading list's notes must all be settled before its manifest goes out.
        data::Query Q(&Data_Base(), QStringLiteral("Q_VerificaNotasRomaneioMDFe"));
        // Counts the notes that still hold the manifest back. Situations A, T and C pass, and so
        // does D when the note's emission form is 2; a D note with form 1 is counted. NVL turns a
        // missing situation into a blank, which is counted too; a bare NULL would make NOT IN
        // neither true nor false and the note would slip through.
        Q.SQL().Add(QStringLiteral(
            "SELECT COUNT(*) QTDE FROM VELDA_MAT.NOTA_SAIDA NS JOIN VELDA_NFE.NOTA_FISCAL N ON N.ID_NOTA_FISCAL = "
            "NS.ID_NOTA_FISCAL WHERE NS.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO AND NVL(N.SITUACAO, ' ') NOT IN "
            "('A', 'T', 'C') AND NOT (NVL(N.SITUACAO, ' ') = 'D' AND NVL(N.FORMA_EMISSAO, 0) = 2)"));
        // An empty selection has no loading list to read, so 0 is bound and the query still runs;
        // the refusal for having nothing selected is left to validarSelecaoMDFe.
        Q.ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))
            ->SetAsFloat(selecao.IsEmpty() ? 0 : selecao.FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->AsFloat());
        Q.Open();
        if (Q.FieldByName(QStringLiteral("QTDE"))->AsInteger() > 0) {
            ui::MessageDlg(QStringLiteral("Atenção! Não foi possível transmitir MDFe: Documento ") +
                               selecao.FieldByName(QStringLiteral("NUMERO_MDFE"))->AsString() +
                               QStringLiteral("\rPossui nota(s) em que a situação não está Autorizada, Cancelada ou "
                                              "Contingência."),
                           ui::mtWarning, {ui::mbOK});
            return;
        }
    }
    // Everything that can throw during the send ends in the one handler below: it first reloads
    // the grid and its ticks, then writes the message in red, so the error is the last thing in
    // the log.
    try {
        // A refusal has already shown its own message and nothing has been written yet, so the
        // method leaves without reloading the grid.
        if (!validarSelecaoMDFe(QStringLiteral("E"))) return;
        // The status reply also sets comboModo to the mode the manager reports, and the batch
        // takes its emission form from that combo. Asking after the batch was built could store
        // and send the manifests under the wrong form.
        if (selecao.Active() && !selecao.IsEmpty()) consultarStatusServicoMDFe();
        RichProgresso->Clear();
        enviarLoteMDFe(selecao);
        exibirLog(QString(), ui::clBlack);
        reselecionarMDFe(selecao);
    } catch (const std::exception& e) {
        reselecionarMDFe(selecao);
        exibirLog(Mensagem(e), ui::clRed);
    }
}

// Passing "E" checks for a send, any other value for a resolve. The situation and vehicle checks
// do not walk Q_MDFeSelecionado but read the ids in VELDA.CLAUSULA_IN under CHAVE 1, so that table
// must already hold the same manifests when this runs.
bool TF_eDoc::validarSelecaoMDFe(const QString& operacao) {
    bool resultado = true;
    const bool envio = operacao == QLatin1String("E");
    if (!Q_MDFeSelecionado.Active() || Q_MDFeSelecionado.IsEmpty()) {
        ui::MessageDlg(QStringLiteral("Atenção! Selecione um MDFe para prosseguir! "), ui::mtWarning, {ui::mbOK});
        // The refusal is only noted here. The situation and contingency checks still run and may
        // show a message of their own; the vehicle and driver check is skipped, and the false
        // comes back at the end.
        resultado = false;
    }
    {
        data::Query Q(&Data_Base());
        Q.SQL().Add(QStringLiteral("SELECT COUNT(*) QTDE FROM VELDA_FIS.MDFE WHERE ID_MDFE IN (SELECT NUMERO FROM "
                                   "VELDA.CLAUSULA_IN WHERE CHAVE = 1) AND NVL(SITUACAO_MDFE, ' ') <> :SITUACAO"));
        // A send accepts only D and a resolve only P, which keeps the two roads apart: a manifest
        // already in processing cannot be sent twice. One row in another situation, or with none,
        // refuses the whole selection.
        Q.ParamByName(QStringLiteral("SITUACAO"))->SetAsString(envio ? QStringLiteral("D") : QStringLiteral("P"));
        Q.Open();
        if (Q.FieldByName(QStringLiteral("QTDE"))->AsInteger() > 0) {
            ui::MessageDlg(envio ? QStringLiteral("Atenção! Somente é permitido enviar MDFe em Digitação!\rUtilize o botão "
                                                  "resolver caso tenha MDFe em Processamento.")
                                 : QStringLiteral("Atenção! Somente é permitido resolver MDFe em Processamento!\rUtilize o "
                                                  "botão enviar caso tenha MDFe em Digitação."),
                           ui::mtWarning, {ui::mbOK});
            return false;
        }
    }
    // Form 2 is contingency, and its reason must be typed in before the send. A resolve does not
    // need the test, since resolverMDFeFacade turns away every form other than 1.
    if (envio && retornaFormaEmissaoMDFe().codigo == 2 && retornaMotivoContingencia().trimmed().isEmpty()) {
        ui::MessageDlg(QStringLiteral("Atenção! Informe o motivo da Contingência para prosseguir! "), ui::mtWarning,
                       {ui::mbOK});
        return false;
    }
    if (envio && resultado) {
        // The road modal cannot go without its traction vehicle (its plate) and a driver with name and CPF:
        // the authority refuses such a manifest, so it is held here before anything is marked as sent.
        data::Query Q(&Data_Base());
        // Oracle treats an empty string as NULL, so a plate made of spaces counts as missing just
        // like an absent one. Name and CPF must be filled in on the same driver row: one row with
        // only a name and another with only a CPF still give SEM_CONDUTOR = 1.
        Q.SQL().Add(QStringLiteral(
            "SELECT M.NUMERO_MDFE, CASE WHEN TRIM(M.VEICULO1_PLACA) IS NULL THEN 1 ELSE 0 END SEM_VEICULO, "
            "CASE WHEN NOT EXISTS (SELECT 1 FROM VELDA_FIS.MDFE_MOTORISTA C WHERE C.ID_MDFE = M.ID_MDFE AND "
            "TRIM(C.NOME) IS NOT NULL AND TRIM(C.CPF) IS NOT NULL) THEN 1 ELSE 0 END SEM_CONDUTOR "
            "FROM VELDA_FIS.V_MDFE M WHERE M.ID_MDFE IN (SELECT NUMERO FROM VELDA.CLAUSULA_IN WHERE CHAVE = 1) "
            "ORDER BY M.NUMERO_MDFE"));
        Q.Open();
        // Each incomplete manifest adds one line, so the user sees everything to be corrected in
        // one dialog. Manifest 15 lacking both reads "MDFe 15: falta o veículo de tração (placa) e
        // o condutor (nome e CPF)".
        QStringList faltas;
        for (Q.First(); !Q.Eof(); Q.Next()) {
            const bool semVeiculo = Q.FieldByName(QStringLiteral("SEM_VEICULO"))->AsInteger() == 1;
            const bool semCondutor = Q.FieldByName(QStringLiteral("SEM_CONDUTOR"))->AsInteger() == 1;
            if (!semVeiculo && !semCondutor) continue;
            QStringList falta;
            if (semVeiculo) falta << QStringLiteral("o veículo de tração (placa)");
            if (semCondutor) falta << QStringLiteral("o condutor (nome e CPF)");
            faltas << QStringLiteral("MDFe ") + Q.FieldByName(QStringLiteral("NUMERO_MDFE"))->AsString() +
                          QStringLiteral(": falta ") + falta.join(QStringLiteral(" e "));
        }
        if (!faltas.isEmpty()) {
            ui::MessageDlg(QStringLiteral("Atenção! Não é permitido enviar MDFe sem o veículo de tração e o condutor!\r") +
                               faltas.join(QStringLiteral("\r")) +
                               QStringLiteral("\rInforme-os no fechamento do romaneio antes de enviar."),
                           ui::mtWarning, {ui::mbOK});
            return false;
        }
    }
    return resultado;
}

// Sends the selection as one batch, then asks the manager about each key in the reply and writes
// each answer back. The return value is the last result written without error, or an untouched
// TRetornoManager when there was none. Manifests are marked P before the post, so if the post or
// the reply check throws they stay in P, where resolverMDFeFacade can pick them up.
TRetornoManager TF_eDoc::enviarLoteMDFe(data::Query& selecao) {
    TRetornoManager retorno;
    // This runs before a batch number is drawn or a manifest is touched, so a refusal here leaves
    // the database as it was.
    for (const QString& linha : LinhasResposta(requisitaManager(QStringLiteral("/ManagerAPIWeb/mdfe/modo?GetConfig=1")))) {
        // The configuration comes as name=value lines. A position above 0 demands a name before
        // the sign; the name is compared without case or outer spaces, so "numeroautomatico = 1"
        // stops the send while a value of 0 lets it go on.
        const qsizetype igual = linha.indexOf(QLatin1Char('='));
        if (igual > 0 && linha.left(igual).trimmed().compare(QLatin1String("NumeroAutomatico"), Qt::CaseInsensitive) == 0 &&
            linha.mid(igual + 1).trimmed() == QLatin1String("1"))
            throw rtl::Exception(QStringLiteral("Atenção! Operação não permitida!\r    O ducumento MDF-e está com "
                                                "numeração\r      automática ativa no ManagerEdoc."));
    }
    exibirLog(QStringLiteral("Montando lote de envio MDFe..."), ui::clBlack);
    // One number is drawn for the whole batch and handed to montarTX2MDFe for every manifest in
    // it.
    const double numeroLote = numeroLoteMDFe();
    // The format line must come first; the text of each manifest is appended after it, and the
    // pieces are joined with carriage return and line feed at the post.
    QStringList lote{QStringLiteral("Formato=tx2")};
    const TFormaEmissao forma = retornaFormaEmissaoMDFe();
    for (selecao.First(); !selecao.Eof(); selecao.Next()) {
        TMDFe mdfe;
        mdfe.id_mdfe = selecao.FieldByName(QStringLiteral("ID_MDFE"))->AsFloat();
        // The emission form is stored and its description put into mdfe before montarTX2MDFe is
        // given the struct.
        setarFormaEmissaoMDFe(mdfe);
        // This commits at once, so from here the manifest remains in P even if a later step of the
        // batch throws.
        setarSituacaoMDFeProcessamento(mdfe.id_mdfe);
        montarTX2MDFe(mdfe, numeroLote);
        lote << mdfe.MDFe;
        exibirLog(QStringLiteral("MDFe ") + selecao.FieldByName(QStringLiteral("NUMERO_MDFE"))->AsString() +
                      QStringLiteral(" adicionado ao lote."),
                  ui::clBlack);
    }
    exibirLog(QStringLiteral("Enviando Lote...aguardando retorno da SEFAZ"), ui::clBlack);
    const QString resposta =
        enviaFormularioManager(QStringLiteral("/ManagerAPIWeb/mdfe/envia"), {{QStringLiteral("arquivo"), lote.join(QStringLiteral("\r\n"))}});
    // The selection stands on its last manifest: the log names that one.
    const QString numero = selecao.IsEmpty() ? QString() : selecao.FieldByName(QStringLiteral("NUMERO_MDFE"))->AsString();
    // Logged before validaException, so that a refused batch also leaves its reply behind. The
    // reply is cut to 1800 characters, and the number in front is the one of the row the cursor
    // was left on.
    Registra_Log_Retorno(QStringLiteral("F_eDoc"), QStringLiteral("insert"),
                         (QStringLiteral("Retorno MDFE - ") + numero + QStringLiteral(" - ") + resposta.left(1800)).trimmed());
    validaException(resposta);

    // The consult replies are gathered here in full first and written back in a second pass. If
    // one consult throws, no result of this batch is written and its manifests stay in P.
    QString consulta;
    for (QString linha : LinhasResposta(resposta)) {
        // Contingency lines carry the key in their first field; the others after it.
        if (!linha.contains(QLatin1String("999")) && !linha.toUpper().contains(QStringLiteral("CONTINGÊNCIA"))) {
            // With "|" as delimitador, "7|KEY|text" becomes "KEY|text" here and KEY two steps on.
            // A line without the delimiter becomes empty and is skipped. An empty delimitador is
            // treated as not found, because indexOf would report an empty string at position 0.
            const qsizetype p = delimitador.isEmpty() ? -1 : linha.indexOf(delimitador);
            linha = p < 0 ? QString() : linha.mid(p + delimitador.size());
        }
        // Here a missing delimiter means the opposite of the cut above: what is left is taken
        // whole as the key, which covers a contingency line that carries nothing else.
        const qsizetype fim = delimitador.isEmpty() ? -1 : linha.indexOf(delimitador);
        const QString chave = (fim < 0 ? linha : linha.left(fim)).trimmed();
        if (chave.isEmpty()) continue;
        const QString r = requisitaManager(QStringLiteral("/ManagerAPIWeb/mdfe/consulta?Campos=") + kCamposEnvio +
                                           QStringLiteral("&Filtro=chave=") + CodificaURL(chave));
        consulta += r;
        // Replies are glued together and split into lines again below. Without a line end between
        // them, the last line of one manifest would run into the first of the next.
        if (!consulta.endsWith(QLatin1Char('\n'))) consulta += QStringLiteral("\r\n");
        Registra_Log_Retorno(QStringLiteral("F_eDoc"), QStringLiteral("insert"),
                             (QStringLiteral("Consulta MDFE - ") + numero + QStringLiteral(" - ") + consulta.left(1800)).trimmed());
    }

    for (const QString& linha : LinhasResposta(consulta)) {
        const QStringList campos = delimitador.isEmpty() ? QStringList{linha} : linha.split(delimitador);
        // The key is the second field because kCamposEnvio asks for nprotenvio first and chave
        // second; changing that order breaks this index. For a line with fewer fields value(1)
        // gives an empty string, so it is skipped rather than read out of range.
        const QString chave = campos.value(1);
        // Locate also moves the cursor to the manifest that owns the key, and the id read next
        // depends on it. The replies need not come back in the order of the selection.
        if (chave.isEmpty() || !selecao.Locate(QStringLiteral("CHAVE_ACESSO"), chave)) continue;
        const double id = selecao.FieldByName(QStringLiteral("ID_MDFE"))->AsFloat();
        // Each manifest has its own try, so one that cannot be interpreted or written shows its
        // error in red and the next ones are still handled.
        try {
            TRetornoManager r;
            interpretarRetornoManager(id, chave, false, forma.descricao, linha, r);
            // With 0 as the second argument a manifest reported as D is left as it is: only a
            // resolve puts it back to D and discards it at the manager.
            atualizarSituacaoMDFe(r, 0);
            exibirRetornoMDFe(r);
            retorno = r;
        } catch (const std::exception& e) {
            // The emission form is stored once more for the failed manifest. An error in doing so
            // is dropped on purpose, because the error worth showing is the first one, logged just
            // below.
            try {
                TMDFe mdfe;
                mdfe.id_mdfe = id;
                setarFormaEmissaoMDFe(mdfe);
            } catch (const std::exception&) {
            }
            exibirLog(Mensagem(e), ui::clRed);
        }
    }
    return retorno;
}

// The number comes from a database sequence, so gaps are normal: a batch that fails does not give
// its number back.
double TF_eDoc::numeroLoteMDFe() {
    return ProximoSequencial(QStringLiteral("VELDA_FIS.SQ_MDFE_NUMERO_LOTE"));
}

// The mode is read from the screen on every call, so the struct and the stored row both carry the
// mode in force at that moment. The flag passed to gravarFormaEmissao is true only for
// contingency, code 2.
void TF_eDoc::setarFormaEmissaoMDFe(TMDFe& mdfe) {
    const TFormaEmissao forma = retornaFormaEmissaoMDFe();
    mdfe.descricaoFormaEmissao = forma.descricao;
    gravarFormaEmissao(QStringLiteral("MDFE"), QStringLiteral("ID_MDFE"), mdfe.id_mdfe, forma, forma.codigo == 2,
                       QStringLiteral("Problemas ao setar a forma de Emissão do MDFe! "));
}

// The COMMIT inside the block ends whatever transaction is open on the connection, pending work of
// others included. Callers that need a transaction of their own must therefore open it after this
// call, as cancelarMDFe does.
void TF_eDoc::setarSituacaoMDFeProcessamento(double id_mdfe) {
    executaNoBloco(QStringLiteral("BEGIN UPDATE VELDA_FIS.MDFE SET SITUACAO_MDFE = 'P', USUARIO_TRANSMISSAO = TRIM(USER) "
                                  "WHERE ID_MDFE = :ID; COMMIT; END;"),
                   [id_mdfe](data::Query& Q) { Q.ParamByName(QStringLiteral("ID"))->SetAsFloat(id_mdfe); },
                   QStringLiteral("Problemas ao setar a MDFe em processamento\r"), false);
}

// Asks the manager for one line about the key and has lerLinhaConsultaManager fill the result;
// nothing is written to the manifest here. The fields follow the same order as kCamposEnvio up to
// nprotenc, and only nlote is left out, so a change in one list has to be made in the other.
TRetornoManager TF_eDoc::consultarMDFePorChave(const QString& chave, double id_mdfe) {
    // The connection is set up with the issuer CNPJ of the current grid row, or with an empty
    // QVariant when the grid is closed or has no rows.
    configurarConexaoManager(Q_MDFe.Active() && !Q_MDFe.IsEmpty() ? Q_MDFe.FieldByName(QStringLiteral("EMITENTE_CNPJ"))->Value()
                                                                   : QVariant());
    const QString linha = requisitaManager(
        QStringLiteral("/ManagerAPIWeb/mdfe/consulta?limite=1&Campos=nprotenvio,chave,cstat,motivo,situacao,envemail,email,"
                       "dtCancelamento,dtAutorizacao,nmdf,serie,nprotcanc,dtencerramento,nprotenc&Filtro=chave=") +
        CodificaURL(chave));
    TRetornoManager retorno;
    lerLinhaConsultaManager(linha, id_mdfe, retorno);
    return retorno;
}

// ---------------------------------------------------------------- write-back

void TF_eDoc::atualizarSituacaoMDFe(TRetornoManager& retorno, int resolve) {
    gravarXmlMDFe(retorno);
    const QString& s = retorno.situacao;
    if (s == QLatin1String("E"))
        setarSituacaoMDFeEncerrado(retorno);
    else if (s == QLatin1String("A"))
        setarSituacaoMDFeAutorizado(retorno);
    else if (s == QLatin1String("G"))
        setarSituacaoMDFeDenegado(retorno.id_documento);
    else if (s == QLatin1String("C"))
        setarSituacaoMDFeCancelado(retorno.chaveAcesso, retorno.id_documento);
    else if (s == QLatin1String("P"))
        setarSituacaoMDFeProcessamento(retorno.id_documento);
    else if (s == QLatin1String("D") && resolve == 1) {
        // The return to D is committed before the manager is asked to discard, so a discard that
        // throws still leaves the manifest open for editing here.
        setarSituacaoMDFeDigitacao(retorno.id_documento);
        descartarMDFe(retorno.chaveAcesso);
    }
}

void TF_eDoc::gravarXmlMDFe(const TRetornoManager& r) {
    // An XML that already came with the result is used as it is; the manager is asked only when
    // there is none.
    QString xml = r.xmlDestinatario;
    if (xml.isEmpty()) {
        try {
            xml = requisitaManager(QStringLiteral("/ManagerAPIWeb/mdfe/consulta?limite=1&Campos=xml&Visao=TspdMDFe&Filtro=chave=") +
                                   CodificaURL(r.chaveAcesso));
        } catch (const std::exception&) {
            // A failed fetch counts as no XML. It must not stop atualizarSituacaoMDFe, which still
            // has the situation to write after this.
            xml.clear();
        }
    }
    // The manager's refusal is no XML: the stored one stays, and its message is shown.
    if (validaExceptionSemRetornarExcecao(xml)) {
        exibirLog(xml, ui::clRed);
        return;
    }
    // An empty text would overwrite the XML already stored, so nothing is written in that case.
    if (xml.isEmpty()) return;
    executaNoBloco(QStringLiteral("BEGIN UPDATE VELDA_FIS.MDFE SET ARQUIVO_MDFE = :XML WHERE ID_MDFE = :ID; COMMIT; END;"),
                   [&](data::Query& Q) {
                       Q.ParamByName(QStringLiteral("XML"))->SetAsMemo(xml);
                       Q.ParamByName(QStringLiteral("ID"))->SetAsFloat(r.id_documento);
                   },
                   QStringLiteral("Problemas ao setar o XML no MDFe!\r"), false);
}

// The date must arrive as text with the day first and a 24-hour time, as the TO_DATE mask demands;
// a text in another shape makes the update fail. An empty one is NULL to Oracle and leaves the
// authorisation date empty.
void TF_eDoc::setarSituacaoMDFeAutorizado(const TRetornoManager& r) {
    if (r.situacao != QLatin1String("A")) return;
    executaNoBloco(QStringLiteral("BEGIN UPDATE VELDA_FIS.MDFE SET SITUACAO_MDFE = 'A', DATA_AUTORIZACAO = "
                                  "TO_DATE(:DATA, 'dd/MM/YYYY HH24:MI:ss'), NUMERO_PROTOCOLO = :PROTOCOLO WHERE ID_MDFE = :ID; "
                                  "COMMIT; END;"),
                   [&](data::Query& Q) {
                       Q.ParamByName(QStringLiteral("DATA"))->SetAsString(r.dataAutorizacao);
                       Q.ParamByName(QStringLiteral("PROTOCOLO"))->SetAsString(r.protocolo);
                       Q.ParamByName(QStringLiteral("ID"))->SetAsFloat(r.id_documento);
                   },
                   QStringLiteral("Problemas ao setar a MDFe para Autorizada\r"), false);
}

void TF_eDoc::setarSituacaoMDFeEncerrado(const TRetornoManager& r) {
    // This guard matters for encerrarMDFe, which passes in whatever the consult brought back: if
    // the manager does not report E yet, nothing is written and the manifest keeps its situation.
    if (r.situacao != QLatin1String("E")) return;
    executaNoBloco(QStringLiteral("BEGIN UPDATE VELDA_FIS.MDFE SET SITUACAO_MDFE = 'E', DATA_ENCERRAMENTO = "
                                  "TO_DATE(:DATA, 'dd/MM/YYYY HH24:MI:ss'), NUMERO_PROTOCOLO_ENCERRAMENTO = :PROTOCOLO, "
                                  "USUARIO_ENCERRAMENTO = USER WHERE ID_MDFE = :ID; COMMIT; END;"),
                   [&](data::Query& Q) {
                       Q.ParamByName(QStringLiteral("DATA"))->SetAsString(r.dataEncerramento);
                       Q.ParamByName(QStringLiteral("PROTOCOLO"))->SetAsString(r.protocoloEncerramento);
                       Q.ParamByName(QStringLiteral("ID"))->SetAsFloat(r.id_documento);
                   },
                   QStringLiteral("Problemas ao setar a MDFe para Encerrada\r"), false);
}

void TF_eDoc::setarSituacaoMDFeDenegado(double id_mdfe) {
    data::Query Q(&Data_Base());
    // Replication mode is switched on just for this update and must be off again on both ways out.
    // The exception branch does that before RAISE passes the error on; without it a failed update
    // would leave the mode switched on.
    Q.SQL().Add(QStringLiteral("BEGIN VELDA.PKG_RPL.ENABLE_REPLICATION_MODE; UPDATE VELDA_FIS.MDFE SET SITUACAO_MDFE = 'G' "
                               "WHERE ID_MDFE = :ID; VELDA.PKG_RPL.DISABLE_REPLICATION_MODE; COMMIT; EXCEPTION WHEN OTHERS "
                               "THEN VELDA.PKG_RPL.DISABLE_REPLICATION_MODE; RAISE; END;"));
    Q.ParamByName(QStringLiteral("ID"))->SetAsFloat(id_mdfe);
    Q.ExecSQL();
}

void TF_eDoc::setarSituacaoMDFeDigitacao(double id_mdfe) {
    // Going back to D also resets the emission form to 1, so a contingency form does not linger on
    // the row. The next send stores the form anew through setarFormaEmissaoMDFe.
    executaNoBloco(QStringLiteral("BEGIN UPDATE VELDA_FIS.MDFE SET SITUACAO_MDFE = 'D', FORMA_EMISSAO = 1 WHERE ID_MDFE = :ID; "
                                  "COMMIT; END;"),
                   [id_mdfe](data::Query& Q) { Q.ParamByName(QStringLiteral("ID"))->SetAsFloat(id_mdfe); },
                   QStringLiteral("Problemas ao setar a MDFe em digitação\r"), false);
}

// The colour follows the situation: green for A, E and C, red for P, D and G, black for the rest.
// P in contingency is the exception and shows green, since a manifest waiting there is an expected
// outcome.
void TF_eDoc::exibirRetornoMDFe(const TRetornoManager& r) {
    const QString inicio = QStringLiteral("MDFe: ") + r.numero_documento + QStringLiteral(" : Resultado: ");
    // These two cases show only the description. The others put the return code in front of it, as
    // in "MDFe: 15 : Resultado: 100  text".
    if ((r.situacao == QLatin1String("P") && r.descricaoFormaEmissao == QLatin1String("CONTINGENCIA")) ||
        r.situacao == QLatin1String("C")) {
        exibirLog(inicio + r.descricaoRetorno, ui::clGreen);
        return;
    }
    const QString linha = inicio + r.codigoRetorno.trimmed() + QStringLiteral("  ") + r.descricaoRetorno;
    if (r.situacao == QLatin1String("P") || r.situacao == QLatin1String("D") || r.situacao == QLatin1String("G"))
        exibirLog(linha, ui::clRed);
    else if (r.situacao == QLatin1String("A") || r.situacao == QLatin1String("E"))
        exibirLog(linha, ui::clGreen);
    else
        exibirLog(linha, ui::clBlack);
}

// Reloads the grid and ticks the same manifests again. Errors are logged and not passed on,
// because this is called from the exception handlers of the send, the resolve and the closing,
// where a new exception would hide the first one.
void TF_eDoc::reselecionarMDFe(data::Query& selecao) {
    try {
        // The ids are copied out before Q_MDFe is closed, because the ticks in SEL have to be set
        // again on the reopened rows.
        QList<double> ids;
        if (selecao.Active())
            for (selecao.First(); !selecao.Eof(); selecao.Next()) ids << selecao.FieldByName(QStringLiteral("ID_MDFE"))->AsFloat();
        Q_MDFe.Close();
        Q_MDFe.Open();
        // Whatever transaction is still open is undone here, so any caller with work to keep must
        // have committed it before reloading.
        if (Data_Base().InTransaction()) Data_Base().Rollback();
        for (double id : ids) {
            if (!Q_MDFe.Locate(QStringLiteral("ID_MDFE"), id)) break;
            Q_MDFe.Edit();
            Q_MDFe.FieldByName(QStringLiteral("SEL"))->SetAsInteger(1);
            Q_MDFe.Post();
        }
        Q_MDFe.First();
    } catch (const std::exception& e) {
        exibirLog(Mensagem(e), ui::clBlack);
    }
}

// Writes one line to the log table and swallows failures twice: the block's own handler takes
// database errors, the catch takes those raised on this side. Its COMMIT also ends any transaction
// open on the connection, so do not call it between opening a TransacaoEvento and committing it.
void TF_eDoc::Registra_Log_Retorno(const QString& form, const QString& action, const QString& texto) {
    try {
        data::Query Q(&Data_Base());
        Q.SQL().Add(QStringLiteral("BEGIN INSERT INTO VELDA.LOG_VELDA (USUARIO, DATA, FORM, ACTION, OBSERVACAO) VALUES "
                                   "(USER, SYSDATE, :FORM, :ACTION, :OBSERVACAO); COMMIT; EXCEPTION WHEN OTHERS THEN NULL; "
                                   "END;"));
        Q.ParamByName(QStringLiteral("FORM"))->SetAsString(form);
        Q.ParamByName(QStringLiteral("ACTION"))->SetAsString(action);
        Q.ParamByName(QStringLiteral("OBSERVACAO"))->SetAsString(texto);
        Q.ExecSQL();
    } catch (const std::exception&) {
        // The reply log never stops the road.
    }
}

// ---------------------------------------------------------------- resolve

void TF_eDoc::resolverMDFeFacade(data::Query& selecao) {
    try {
        RichProgresso->Clear();
        // Only form 1, the normal mode, may resolve. The test comes before the selection is
        // checked, so in contingency the user sees just this message.
        if (retornaFormaEmissaoMDFe().codigo != 1) {
            ui::MessageDlg(QStringLiteral("Atenção! Somente é possível utilizar o Resolve no modo Normal!"), ui::mtWarning,
                           {ui::mbOK});
            return;
        }
        if (!validarSelecaoMDFe(QStringLiteral("R"))) return;
        if (selecao.Active() && !selecao.IsEmpty()) consultarStatusServicoMDFe();
        // Ids and keys are copied first, so the loop below does not depend on where the cursor of
        // the selection stands while the manifests are being worked on.
        QList<QPair<double, QString>> manifestos;
        for (selecao.First(); !selecao.Eof(); selecao.Next())
            manifestos << qMakePair(selecao.FieldByName(QStringLiteral("ID_MDFE"))->AsFloat(),
                                    selecao.FieldByName(QStringLiteral("CHAVE_ACESSO"))->AsString());
        for (const auto& [id, chave] : manifestos) {
            // resolverMDFe catches its own exceptions and logs them, so one manifest that fails
            // does not keep the next ones from being resolved.
            resolverMDFe(id, chave);
            exibirLog(QString(), ui::clBlack);
        }
        reselecionarMDFe(selecao);
    } catch (const std::exception& e) {
        reselecionarMDFe(selecao);
        exibirLog(Mensagem(e), ui::clRed);
    }
}

// Consults first and posts a resolve only when the manager still reports the manifest as pending;
// a settled one goes straight to the write-back. Errors end in the red log line and are not
// thrown, and the caller gets the result as far as it was filled.
TRetornoManager TF_eDoc::resolverMDFe(double id_mdfe, const QString& chave) {
    TRetornoManager retorno;
    try {
        exibirLog(QStringLiteral("Consultando MDFe ..."), ui::clBlack);
        retorno = consultarMDFePorChave(chave, id_mdfe);
        // The empty string stands for a consult that brought no situation at all, which is handled
        // as pending just like P and the three spelled-out states.
        static const QStringList pendentes = {QStringLiteral("P"), QString(), QStringLiteral("REGISTRADA"),
                                              QStringLiteral("ENVIADA"), QStringLiteral("REJEITADA")};
        if (!pendentes.contains(retorno.situacao)) {
            // The standard text only fills a gap; a description sent by the manager is kept.
            if (retorno.descricaoRetorno.isEmpty())
                retorno.descricaoRetorno = QStringLiteral("MDFe Resolvido, faça as correções e transmita novamente");
        } else {
            exibirLog(QStringLiteral("Setando parâmetros ..."), ui::clBlack);
            exibirLog(QStringLiteral("Resolvendo MDFe..."), ui::clBlack);
            try {
                const QString resposta =
                    enviaFormularioManager(QStringLiteral("/ManagerAPIWeb/mdfe/resolve"), {{QStringLiteral("chaveNota"), chave}});
                const QString numero = Q_MDFe.Active() && !Q_MDFe.IsEmpty()
                                           ? Q_MDFe.FieldByName(QStringLiteral("NUMERO_MDFE"))->AsString()
                                           : QString();
                Registra_Log_Retorno(QStringLiteral("F_eDoc"), QStringLiteral("insert"),
                                     (QStringLiteral("Resolve MDFE - ") + numero + QStringLiteral(" - ") + resposta.left(1800))
                                         .trimmed());
                validaException(resposta);
            } catch (const net::ENetError&) {
                // No reply is no answer: the manifest stays in processing for a later resolve.
                throw;
            } catch (const std::exception& e) {
                // The manager answered with a refusal, so the manifest goes back to D for
                // correction. This is committed before the discard is tried.
                setarSituacaoMDFeDigitacao(id_mdfe);
                // When the reply says the manager holds no such manifest there is nothing to
                // discard, and asking would only raise another error over the one being reported.
                if (!Mensagem(e).contains(QLatin1String("EspdManCTeHandleNotFoundException"))) descartarMDFe(chave);
                throw;
            }
            // The posted resolve changed the state at the manager, so the result read by the first
            // consult is filled again before it is written.
            interpretarRetornoManager(id_mdfe, chave, true, QString(), QString(), retorno);
        }
        exibirLog(QStringLiteral("Processando retorno..."), ui::clBlack);
        // The 1 allows the D branch: a manifest the manager gives back as D is reopened here and
        // discarded there.
        atualizarSituacaoMDFe(retorno, 1);
        exibirRetornoMDFe(retorno);
    } catch (const std::exception& e) {
        exibirLog(Mensagem(e), ui::clRed);
    }
    return retorno;
}

// Network failures and refusals both leave here as rtl::Exception with a prefix on the message. A
// caller can therefore no longer tell a missing reply from a refusal by its type.
void TF_eDoc::descartarMDFe(const QString& chave) {
    try {
        validaException(
            enviaFormularioManager(QStringLiteral("/ManagerAPIWeb/mdfe/descarta"), {{QStringLiteral("chaveNota"), chave}}));
    } catch (const std::exception& e) {
        throw rtl::Exception(QStringLiteral("Problemas ao descartar MDFe do Manager e-Doc!") + Mensagem(e));
    }
}

// ---------------------------------------------------------------- status and mode

void TF_eDoc::carregarModosMDFe() {
    // The order of the items is fixed: retornaFormaEmissaoMDFe and lerStatusServicoMDFe rely on
    // index 0 being normal and 1 being contingency.
    comboModo->ClearItems();
    comboModo->AddItem(QStringLiteral("Normal"));
    comboModo->AddItem(QStringLiteral("Contingência"));
    comboModo->SetItemIndex(0);
}

// Index 1 gives code 2, contingency; every other index, including -1 for no choice, gives code 1.
// The reason is filled in for both modes, so its presence does not by itself mean contingency.
TFormaEmissao TF_eDoc::retornaFormaEmissaoMDFe() {
    TFormaEmissao forma;
    forma.MotivoContingencia = retornaMotivoContingencia();
    if (comboModo->ItemIndex() == 1) {
        forma.codigo = 2;
        forma.descricao = QStringLiteral("CONTINGENCIA");
    } else {
        forma.codigo = 1;
        forma.descricao = QStringLiteral("NORMAL");
    }
    return forma;
}

void TF_eDoc::consultarStatusServicoMDFe() {
    // The button's enabled state doubles as a lock: while it is disabled, a further call returns
    // at once and leaves the labels and the mode as the last reading set them.
    if (!btnAtualizaStatus->Enabled()) return;
    btnAtualizaStatus->SetEnabled(false);
    try {
        exibirLog(QStringLiteral("Consultando Status do Serviço..."), ui::clBlack);
        const QString retorno = requisitaManager(QStringLiteral("/ManagerAPIWeb/mdfe/status"));
        // An expired certificate ends the reading here without an exception: the labels stay
        // unchanged, the timer is not started, and the caller goes on.
        if (verificaCertificadoVencido(retorno)) return;
        validaException(retorno);
        lerStatusServicoMDFe(retorno);
        RichProgresso->Clear();
        TimerAtualizaStatus->SetEnabled(true);
    } catch (const std::exception& e) {
        throw rtl::Exception(Mensagem(e));
    }
}

// Reads the reply from left to right, dropping the front of s after each marker, so the calls must
// stay in this order. "AMBIENTE=Teste|MODOATUAL=NORMAL|" first gives "Teste|" up to the next
// marker, which limpa turns into "Teste"; then the mode is read from "NORMAL|".
void TF_eDoc::lerStatusServicoMDFe(const QString& retorno) {
    QString s = retorno;
    auto limpa = [](QString t) {
        t.replace(QLatin1Char('|'), QLatin1Char(' ')).replace(QLatin1Char(';'), QLatin1Char(' '));
        return t.trimmed();
    };
    // Without the marker the whole rest of the text is returned.
    auto ate = [&s](const QString& marca) {
        const qsizetype p = s.indexOf(marca);
        return p >= 0 ? s.left(p) : s;
    };
    // Moves past the marker and extra further characters. When the marker is missing s stays as it
    // is, so the next step reads from the old position.
    auto apos = [&s](const QString& marca, int extra) {
        const qsizetype p = s.indexOf(marca);
        if (p >= 0) s = s.mid(p + marca.size() + extra);
    };
    apos(QStringLiteral("AMBIENTE="), 0);
    lblAmbiente->SetCaption(limpa(ate(QStringLiteral("MODOATUAL"))));
    apos(QStringLiteral("MODOATUAL="), 0);
    // The mode is cut by length: "NORMAL" has 6 letters and "CONTINGENCIA" 12. The longer cut
    // would drag in what follows a "NORMAL".
    const QString modo = (s.left(10).toUpper().contains(QLatin1String("NORMAL")) ? s.left(6) : s.left(12)).trimmed();
    // The service writes the mode in either case ("NORMAL", "Normal"): compared without case.
    comboModo->SetItemIndex(modo.compare(QLatin1String("Normal"), Qt::CaseInsensitive) == 0 ? 0 : 1);
    GroupBoxMotivoContingencia->SetVisible(comboModo->ItemIndex() == 1);
    apos(QStringLiteral("NORMAL="), 3);
    lblSefaz->SetCaption(limpa(ate(QStringLiteral("[Estatística]"))));
}

void TF_eDoc::alterarModoMDFe(const QString& descricao) {
    try {
        RichProgresso->Clear();
        exibirLog(QStringLiteral("Solicitando alteração de modo ..."), ui::clBlack);
        const QString retorno = requisitaManager(QStringLiteral("/ManagerAPIWeb/mdfe/modo?Modo=") + CodificaURL(descricao));
        exibirLog(QStringLiteral("recuperando retorno ..."), ui::clBlack);
        validaException(retorno);
        validarModo(retorno);
        // Every description other than "NORMAL", in any case, is treated as contingency: the box
        // for the reason is shown, since validarSelecaoMDFe refuses a send in that mode without
        // one.
        if (descricao.toUpper() != QLatin1String("NORMAL")) {
            GroupBoxMotivoContingencia->SetVisible(true);
            ui::MessageDlg(QStringLiteral("Modo de Emissão alterado com sucesso para Contingência \rInforme o Motivo da "
                                          "Contingência."),
                           ui::mtInformation, {ui::mbOK});
        } else {
            GroupBoxMotivoContingencia->SetVisible(false);
            ui::MessageDlg(QStringLiteral("Modo de Emissão alterado com sucesso para Normal"), ui::mtInformation, {ui::mbOK});
        }
    } catch (const std::exception& e) {
        ui::MessageDlg(QStringLiteral("Problemas ao alterar Modo! Verifique a mensagem em vermelho no campo Progresso!\r") +
                           Mensagem(e),
                       ui::mtError, {ui::mbOK});
        // The change may not have taken effect, so the status is read again to bring the combo
        // back to the mode the manager really reports.
        consultarStatusServicoMDFe();
    }
}
