// TF_eDoc, NF-e side: consult by key, the write-back of a note's result by its situation letter, the
// discard at the manager, the service status and the emission mode.

#include <QCryptographicHash>
#include <QFile>
#include <QRegularExpression>
#include <map>

#include "core/U_ConfiguracaoInstalacao.h"
#include "core/U_Biblioteca.h"
#include "core/U_DataModule_Library.h"
#include "core/U_Preview.h"
#include "core/U_Utilitarios.h"
#include "core/U_VELDA.h"
#include "edoc/factory/U_GerenciadorEDoc.h"
#include "edoc/manager/U_eDoc.h"
#include "edoc/manager/nfe/U_eDoc_GruposImposto.h"
#include "platform/edocs/ConversorNFe.h"
#include "platform/report/Report.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/FusoHorario.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/RichEdit.h"
#include "platform/ui/StdCtrls.h"

// Drives NF-e notes between the database and the manager service. A send goes from enviarNFeDriver
// to enviarLoteNFe, which has montarTX2NFe build each note's lines, posts the batch and hands each
// answer to atualizarSituacaoNFe; resolverNFe ends in the same write-back after asking by key. A
// note is stored as in processing before it is built, so a failure leaves it there until it is
// resolved. Situation changes go through executaNoBloco, which puts its caller's text in front of
// a database error. The methods share the mode combo, the environment label and the reply
// delimiter.
void TF_eDoc::executaNoBloco(const QString& sql, const std::function<void(data::Query&)>& binds,
                             const QString& prefixoErro, bool quebraLinha) {
    try {
        data::Query Q(&Data_Base());
        Q.SQL().Add(sql);
        // The callback runs inside the try, so an error raised while binding, such as a failed
        // lookup in AgoraDoDocumento, gets the same prefix as an error of the statement.
        binds(Q);
        Q.ExecSQL();
    } catch (const std::exception& e) {
        throw rtl::Exception(prefixoErro + (quebraLinha ? QStringLiteral("\r\n") : QString()) + QString::fromUtf8(e.what()));
    }
}

namespace {

// Now on the clock of the state of the document's company, as its contingency entry keeps it.
QDateTime AgoraDoDocumento(const QString& tabela, const QString& campoId, double id) {
    // The table and key column names are put into the text by the calling code, while the id is
    // bound. A document that is not found gives company 0, which is passed on to the time-zone
    // lookup.
    data::Query Q(&Data_Base());
    Q.SQL().Add(QStringLiteral("SELECT CODIGO_EMPRESA FROM VELDA_FIS.%1 WHERE %2 = :ID").arg(tabela, campoId));
    Q.ParamByName(QStringLiteral("ID"))->SetAsFloat(id);
    Q.Open();
    const int empresa = Q.IsEmpty() ? 0 : Q.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsInteger();
    const QDateTime agora = rtl::AgoraNoFuso(FusoHorarioEmpresa(empresa));
    // Rebuilt from its date and time to drop the zone: 14:00 in the state's zone stays 14:00
    // instead of carrying an offset that could be converted later.
    return QDateTime(agora.date(), agora.time());
}

}  // namespace

// Writes the emission form of a document kept in the VELDA_FIS schema. NF-e notes have their own
// setarFormaEmissaoNFe, which goes through a package.
void TF_eDoc::gravarFormaEmissao(const QString& tabela, const QString& campoId, double id, const TFormaEmissao& forma,
                                 bool contingencia, const QString& prefixoErro) {
    // The COMMIT is part of the block, so the change lasts even if a later step fails. It also
    // commits anything the session had pending, which matters to a caller that has a transaction
    // open.
    executaNoBloco(QStringLiteral("BEGIN UPDATE VELDA_FIS.%1 SET FORMA_EMISSAO = :FORMA, CONTINGENCIA_DATA = :DATA, "
                                  "CONTINGENCIA_JUSTIFICATIVA = :JUSTIFICATIVA WHERE %2 = :ID; COMMIT; END;")
                       .arg(tabela, campoId),
                   [&](data::Query& Q) {
                       Q.ParamByName(QStringLiteral("FORMA"))->SetAsInteger(forma.codigo);
                       if (contingencia) {
                           Q.ParamByName(QStringLiteral("DATA"))->SetAsDateTime(AgoraDoDocumento(tabela, campoId, id));
                           Q.ParamByName(QStringLiteral("JUSTIFICATIVA"))->SetAsString(retornaMotivoContingencia());
                       } else {
                           // Outside contingency both values are cleared to null, so no date or
                           // reason of an earlier contingency stays on the document. They must
                           // still be bound, because the statement names them.
                           Q.ParamByName(QStringLiteral("DATA"))->Clear();
                           Q.ParamByName(QStringLiteral("JUSTIFICATIVA"))->Clear();
                       }
                       Q.ParamByName(QStringLiteral("ID"))->SetAsFloat(id);
                   },
                   prefixoErro, false);
}

// Asks the manager for one note by its key, limited to one row, and leaves the reading of the line
// to lerLinhaConsultaManager, which fills retorno. The key is encoded because it is part of the
// address.
void TF_eDoc::consultarNFePorChave(const QString& chave, double id, TRetornoManager& retorno) {
    const QString linha = requisitaManager(
        QStringLiteral("/ManagerAPIWeb/nfe/consulta?limite=1&Campos=nprotenvio,chave,cstat,motivo,situacao,envemail,"
                       "email,dtCancelamento,dtAutorizacao,numero,serie,nprotcanc&Filtro=chave=") +
        CodificaURL(chave));
    lerLinhaConsultaManager(linha, id, retorno);
}

// Writes the manager's answer back by situation letter: A authorised, G denied, C cancelled, P in
// processing, D back to typing. Another letter, or an empty one, changes nothing. emLote is true
// when called by enviarLoteNFe and false from enviarNFeIgnorandoModo and resolverNFe.
void TF_eDoc::atualizarSituacaoNFe(TRetornoManager& retorno, bool emLote) {
    const QString& s = retorno.situacao;
    if (s == QLatin1String("A")) {
        setarSituacaoNFeAutorizada(retorno);
        // The XML comes after the situation, so a note whose XML cannot be fetched is already
        // stored as authorised with its protocol.
        gravarXmlNFe(retorno);
    } else if (s == QLatin1String("G")) {
        setarSituacaoNFeDenegada(retorno.id_documento);
    } else if (s == QLatin1String("C")) {
        setarSituacaoNFeCancelada(retorno);
    } else if (s == QLatin1String("P")) {
        setarSituacaoNFeProcessamento(retorno.id_documento);
        validarRegraTransportadora(retorno.id_documento);
        // A note taken under EPEC in a batch is dropped from the manager and sent again past the
        // current mode. That second send calls this method with emLote false, so it cannot start a
        // third one.
        if (retorno.EPEC && emLote) {
            descartarNFe(retorno.chaveAcesso);
            enviarNFeIgnorandoModo(retorno.id_documento, retorno.chaveAcesso);
        }
    } else if (s == QLatin1String("D")) {
        // The discard comes first because it raises on failure. The note then stays as it was,
        // instead of returning to typing while the manager still holds the key.
        descartarNFe(retorno.chaveAcesso);
        setarSituacaoNFeDigitacao(retorno.id_documento);
        // Form 1 is the normal mode, so the next send of this note starts again from the mode
        // shown on the screen.
        setarFormaEmissaoNFe(retorno.id_documento, 1, retornaMotivoContingencia());
    }
}

// Stored and committed before the note's lines are built, and it records the database user as the
// one who transmits. If the build or the post then fails, the note remains in "P" and has to go
// through the resolve path.
void TF_eDoc::setarSituacaoNFeProcessamento(double id) {
    executaNoBloco(QStringLiteral("BEGIN UPDATE VELDA_NFE.NOTA_FISCAL SET SITUACAO = 'P', "
                                  "USUARIO_TRANSMISSAO = TRIM(USER) WHERE ID_NOTA_FISCAL = :ID; COMMIT; END;"),
                   [id](data::Query& Q) { Q.ParamByName(QStringLiteral("ID"))->SetAsFloat(id); },
                   QStringLiteral("Problemas ao setar a NFe em processamento"));
}

void TF_eDoc::setarSituacaoNFeAutorizada(const TRetornoManager& r) {
    // A result with another letter is ignored without an error, so this method cannot mark a note
    // authorised by mistake of its caller.
    if (r.situacao != QLatin1String("A")) return;
    executaNoBloco(QStringLiteral("BEGIN UPDATE VELDA_NFE.NOTA_FISCAL SET SITUACAO = 'A', "
                                  "DATA_AUTORIZACAO = TO_DATE(:DATA, 'dd/MM/YYYY HH24:MI:ss'), "
                                  "NUMERO_PROTOCOLO = :PROTOCOLO WHERE ID_NOTA_FISCAL = :ID; COMMIT; END;"),
                   [&r](data::Query& Q) {
                       // The date travels as text and is read by the database as day/month/year
                       // with a 24-hour time, so dataAutorizacao must keep that shape.
                       Q.ParamByName(QStringLiteral("DATA"))->SetAsString(r.dataAutorizacao);
                       Q.ParamByName(QStringLiteral("PROTOCOLO"))->SetAsString(r.protocolo);
                       Q.ParamByName(QStringLiteral("ID"))->SetAsFloat(r.id_documento);
                   },
                   QStringLiteral("Problemas ao setar a NFe para Autorizada"));
}

// True when the installation itself holds proof of authorisation: a protocol number, or a stored
// XML with the closing nfeProc tag, the element that wraps a note together with its protocol.
// resolverNFe uses it before letting a note go back to typing.
bool TF_eDoc::autorizacaoGuardadaNFe(double id) {
    data::Query Q(&Data_Base());
    Q.SQL().Add(QStringLiteral("SELECT COUNT(1) QTDE FROM VELDA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :ID AND "
                               "(NUMERO_PROTOCOLO IS NOT NULL OR INSTR(ARQUIVO_NFE, '</nfeProc>') > 0)"));
    Q.ParamByName(QStringLiteral("ID"))->SetAsFloat(id);
    Q.Open();
    // COUNT returns a row even when nothing matches, so no empty test is needed.
    return Q.FieldByName(QStringLiteral("QTDE"))->AsInteger() > 0;
}

// Changes the situation letter alone. Key, number, protocol and XML stay on the note, which is why
// resolverNFe asks autorizacaoGuardadaNFe first in the case of a note unknown to the manager.
void TF_eDoc::setarSituacaoNFeDigitacao(double id) {
    executaNoBloco(QStringLiteral("BEGIN UPDATE VELDA_NFE.NOTA_FISCAL SET SITUACAO = 'D' "
                                  "WHERE ID_NOTA_FISCAL = :ID; COMMIT; END;"),
                   [id](data::Query& Q) { Q.ParamByName(QStringLiteral("ID"))->SetAsFloat(id); },
                   QStringLiteral("Problemas ao setar a NFe em digitação"));
}

// What a denial changes is left to the database package; this method adds the commit and the error
// text.
void TF_eDoc::setarSituacaoNFeDenegada(double id) {
    executaNoBloco(QStringLiteral("BEGIN VELDA_NFE.PKG_NOTA_FISCAL.DENEGAR_NFE_FACADE(:ID); COMMIT; END;"),
                   [id](data::Query& Q) { Q.ParamByName(QStringLiteral("ID"))->SetAsFloat(id); },
                   QStringLiteral("Problemas ao setar a situação da NFe para Denegada!"));
}

// A note the manager reads cancelled, cancelled outside this screen: the package runs with the write.
void TF_eDoc::setarSituacaoNFeCancelada(const TRetornoManager& r) {
    setarSituacaoNFeCancelada(r.id_documento, r.chaveAcesso, r.protocoloCancelamento, r.dataCancelamento, false);
}

// Used in two directions: aplicaFormaEmissaoNFe stores the mode chosen on the screen with its
// reason, and the discard and resolve paths set form 1. The error prefix already ends in a blank,
// so no line break is added after it.
void TF_eDoc::setarFormaEmissaoNFe(double id, int forma, const QString& motivo) {
    executaNoBloco(QStringLiteral("BEGIN VELDA_NFE.PKG_NOTA_FISCAL.SETARFORMAEMISSAO(:ID, :FORMA, :MOTIVO); "
                                  "COMMIT; END;"),
                   [&](data::Query& Q) {
                       Q.ParamByName(QStringLiteral("ID"))->SetAsFloat(id);
                       Q.ParamByName(QStringLiteral("FORMA"))->SetAsInteger(forma);
                       Q.ParamByName(QStringLiteral("MOTIVO"))->SetAsString(motivo);
                   },
                   QStringLiteral("Problemas ao setar a forma de Emissão para Contingência! "), false);
}

// Unlike the situation writes, this block has no COMMIT, so what the package may change stays in
// the session's transaction. A rule that raises in the package reaches the caller as an exception
// and stops the batch being built.
void TF_eDoc::validarRegraTransportadora(double id) {
    executaNoBloco(QStringLiteral("BEGIN VELDA_NFE.PKG_NOTA_FISCAL.VALIDAREGRATRANSPORTADORA(:ID); END;"),
                   [id](data::Query& Q) { Q.ParamByName(QStringLiteral("ID"))->SetAsFloat(id); },
                   QStringLiteral("Problemas na Validação"));
}

// Stores the authorised XML. The batch query already brings it in xmlDestinatario; when that is
// empty, as it can be after a query by key, it is fetched from the manager.
void TF_eDoc::gravarXmlNFe(const TRetornoManager& r) {
    QString xml = r.xmlDestinatario;
    if (xml.isEmpty()) {
        xml = requisitaManager(QStringLiteral("/ManagerAPIWeb/nfe/xml?ChaveNota=") + CodificaURL(r.chaveAcesso));
        // An error reply is not the note's XML: the stored one stays.
        if (validaExceptionSemRetornarExcecao(xml)) {
            exibirLog(xml, ui::clRed);
            return;
        }
    }
    data::Query Q(&Data_Base());
    Q.SQL().Add(QStringLiteral("UPDATE VELDA_NFE.NOTA_FISCAL SET ARQUIVO_NFE = :XML WHERE ID_NOTA_FISCAL = :ID"));
    // Bound as a memo because a note's XML can be longer than an ordinary text bind accepts.
    Q.ParamByName(QStringLiteral("XML"))->SetAsMemo(xml);
    Q.ParamByName(QStringLiteral("ID"))->SetAsFloat(r.id_documento);
    Q.ExecSQL();
    // Stored at once, as every write of the send outside the caller's own transaction.
    Data_Base().CommitAtOnce();
}

// Removes the note from the manager by its key. Both a failed request and an error text in the
// reply end as an exception, so callers do not change the note's situation after a discard that
// did not happen.
void TF_eDoc::descartarNFe(const QString& chave) {
    try {
        const QString retorno =
            enviaFormularioManager(QStringLiteral("/ManagerAPIWeb/nfe/descarta"), {{QStringLiteral("chaveNota"), chave}});
        validaException(retorno);
    } catch (const std::exception& e) {
        throw rtl::Exception(QStringLiteral("Problemas ao descartar NFe do Manager e-Doc!") + QString::fromUtf8(e.what()));
    }
}


// Reads the service status and refreshes the labels, the mode combo and the status timer. The
// parsing is done by validarStatus; this method decides what follows from the mode it returns.
void TF_eDoc::consultarStatusServicoNFe() {
    const QString modo = retornaFormaEmissao().descricao;
    // A disabled button doubles as the sign that no query should start. In FS-DA and EPEC the
    // status is not asked for.
    if (!btnAtualizaStatus->Enabled() || modo == QLatin1String("FS-DA") || modo == QLatin1String("EPEC")) return;
    try {
        btnAtualizaStatus->SetEnabled(false);
        exibirLog(QStringLiteral("Consultando Status do Serviço..."), ui::clBlack);
        const QString retorno = requisitaManager(QStringLiteral("/ManagerAPIWeb/nfe/status"));
        if (!verificaCertificadoVencido(retorno)) {
            // Comes before validarStatus, which selects an item of the mode combo by position and
            // reads nothing unless the items are in place.
            carregarModosNFe();
            const QString modoAtual = validarStatus(retorno);
            // When the service reports EPEC, its reply is not tested for errors and the periodic
            // refresh is stopped. In the other modes an error in the reply raises before the timer
            // is started.
            if (modoAtual.compare(QLatin1String("EPEC"), Qt::CaseInsensitive) != 0) {
                validaException(retorno);
                TimerAtualizaStatus->SetEnabled(true);
            } else {
                TimerAtualizaStatus->SetEnabled(false);
            }
            RichProgresso->Clear();
        }
    } catch (const std::exception& e) {
        throw rtl::Exception(QString::fromUtf8(e.what()));
    }
}

// Takes the status reply apart by its markers, consuming the text from left to right, so the order
// AMBIENTE, MODOATUAL, SCAN, NORMAL must be kept. From
// "AMBIENTE=Producao|MODOATUAL=NORMAL|SCAN=..." the environment label gets "Producao" and the mode
// is "NORMAL".
QString TF_eDoc::validarStatus(const QString& retornoOriginal) {
    QString r = retornoOriginal;
    // The CRLF pair is replaced before its single characters, so one line break becomes one blank
    // and not two.
    r.replace(QStringLiteral("\r\n"), QStringLiteral(" ")).replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
    r = r.trimmed();
    auto limpa = [](QString t) {
        t.replace(QLatin1Char('|'), QLatin1Char(' ')).replace(QLatin1Char(';'), QLatin1Char(' '));
        return t.trimmed();
    };
    // Drops everything up to and including the marker plus a few characters after it. When the
    // marker is missing the text stays untouched, so the following steps work on what is left.
    auto apos = [&r](const QString& marca, int pular) {
        const qsizetype p = r.indexOf(marca);
        if (p >= 0) r = r.mid(p + marca.size() + pular);
    };
    // Returns the text before the marker without consuming it, or the whole rest when the marker
    // is missing.
    auto ate = [&r](const QString& marca) {
        const qsizetype p = r.indexOf(marca);
        return p >= 0 ? r.left(p) : r;
    };
    apos(QStringLiteral("AMBIENTE="), 0);
    // This label is more than display: letraAmbiente takes its first letter for the effective-date
    // queries and the messages of the payment part quote it.
    lblAmbiente->SetCaption(limpa(ate(QStringLiteral("MODOATUAL"))));
    apos(QStringLiteral("MODOATUAL="), 0);
    const QString modo = limpa(ate(QStringLiteral("SCAN=")));
    // Compared without case: the service writes "NORMAL" as well as "Normal".
    const QString m = modo.toUpper();
    // Index 2 stands for both virtual contingency services; which one applies is read later from
    // the combo's text. A mode not listed here leaves the selection as it was.
    if (m == QLatin1String("NORMAL"))
        comboModo->SetItemIndex(0);
    else if (m == QLatin1String("FSDA") || m == QLatin1String("FS"))
        comboModo->SetItemIndex(1);
    else if (m == QLatin1String("SVCAN") || m == QLatin1String("SVCRS"))
        comboModo->SetItemIndex(2);
    else if (m == QLatin1String("EPEC"))
        comboModo->SetItemIndex(3);
    // The reason box follows the combo: hidden for the first item, the normal mode, and shown for
    // the contingency modes.
    GroupBoxMotivoContingencia->SetVisible(comboModo->ItemIndex() != 0);
    apos(QStringLiteral("SCAN="), 3);
    lblScan->SetCaption(limpa(ate(QStringLiteral("NORMAL="))));
    apos(QStringLiteral("NORMAL="), 3);
    lblSefaz->SetCaption(limpa(ate(QStringLiteral("[Estatística]"))));
    // Returned in the spelling of the service, so the caller has to compare it without regard to
    // case.
    return modo;
}

// Asks the manager to change its mode. The screen's hyphenated names are turned into the
// service's: "SVC-AN" goes out as "SVCAN". Other names are sent as they are.
void TF_eDoc::alterarModoNFe(const QString& modo) {
    QString nome = modo;
    if (nome == QLatin1String("FS-DA"))
        nome = QStringLiteral("FSDA");
    else if (nome == QLatin1String("SVC-AN"))
        nome = QStringLiteral("SVCAN");
    else if (nome == QLatin1String("SVC-RS"))
        nome = QStringLiteral("SVCRS");
    try {
        RichProgresso->Clear();
        exibirLog(QStringLiteral("Solicitando alteração de modo ..."), ui::clBlack);
        const QString retorno = requisitaManager(QStringLiteral("/ManagerAPIWeb/nfe/modo?Modo=") + CodificaURL(nome));
        exibirLog(QStringLiteral("recuperando retorno ..."), ui::clBlack);
        // The reply is checked before it is shown as a success, so an error text from the manager
        // goes to the handler below.
        validaException(retorno);
        validarModo(retorno);
        if (modo.toUpper() != QLatin1String("NORMAL")) {
            GroupBoxMotivoContingencia->SetVisible(true);
            ui::MessageDlg(QStringLiteral("Modo de Emissão alterado com sucesso para Contingência ") + modo +
                               QStringLiteral("\r\nInforme o Motivo da Contingência."),
                           ui::mtInformation, {ui::mbOK});
        } else {
            GroupBoxMotivoContingencia->SetVisible(false);
            ui::MessageDlg(QStringLiteral("Modo de Emissão alterado com sucesso para ") + modo, ui::mtInformation,
                           {ui::mbOK});
        }
    } catch (const std::exception& e) {
        ui::MessageDlg(QStringLiteral("Problemas ao alterar Modo! Verifique a mensagem em vermelho no campo "
                                      "Progresso!\r\n") +
                           QString::fromUtf8(e.what()),
                       ui::mtError, {ui::mbOK});
        // After a failed change the status is asked for again, so that the combo can return to the
        // mode the service reports instead of keeping the refused one.
        consultarStatusServicoNFe();
    }
}

// Shows the part of the reply after the first delimiter, or the whole reply when no delimiter is
// set or found. It checks nothing itself; errors were caught by validaException before the call.
void TF_eDoc::validarModo(const QString& retorno) {
    const qsizetype p = delimitador.isEmpty() ? -1 : retorno.indexOf(delimitador);
    exibirLog((p >= 0 ? retorno.mid(p + delimitador.size()) : retorno).trimmed(), ui::clBlack);
}

// Translates the mode combo into the emission code of the NF-e layout: 4 EPEC, 5 FS-DA, 6 SVC-AN,
// 7 SVC-RS. Any other choice keeps the default values of TFormaEmissao.
TFormaEmissao TF_eDoc::retornaFormaEmissao() {
    TFormaEmissao forma;
    forma.MotivoContingencia = retornaMotivoContingencia();
    const QString texto = comboModo->Text();
    // FS-DA is recognised by its position and the others by their exact text, because position 2
    // can hold either of the two virtual contingency services.
    if (comboModo->ItemIndex() == 1) {
        forma.codigo = 5;
        forma.descricao = QStringLiteral("FS-DA");
    } else if (texto == QLatin1String("SVC-AN")) {
        forma.codigo = 6;
        forma.descricao = texto;
    } else if (texto == QLatin1String("SVC-RS")) {
        forma.codigo = 7;
        forma.descricao = texto;
    } else if (texto == QLatin1String("EPEC")) {
        forma.codigo = 4;
        forma.descricao = texto;
    }
    return forma;
}

QString TF_eDoc::retornaMotivoContingencia() {
    return ComboBoxMotivoContingencia->Text();
}

// Permission is the default: a company without a parameter row, or with a null value, may use
// FS-DA. It takes a stored value other than 1 to refuse it.
bool TF_eDoc::permiteContingenciaFSDA(double empresa) {
    data::Query Q(&Data_Base());
    Q.SQL().Add(QStringLiteral("SELECT NVL(PERMITE_CONTIGENCIA_FSDA, 1) PERMITE FROM VELDA_VEN.PARAMETROS "
                               "WHERE CODIGO_EMPRESA = :EMPRESA"));
    Q.ParamByName(QStringLiteral("EMPRESA"))->SetAsFloat(empresa);
    Q.Open();
    return Q.IsEmpty() || Q.FieldByName(QStringLiteral("PERMITE"))->AsInteger() == 1;
}

// True when the company asks for the collection slip and the purchase order has at least one with
// a number. The first query uses MAX and NVL, so it returns one row with 0 for a company without
// parameters.
bool TF_eDoc::existeGuiaRecolhimento(double ordem, double empresa) {
    data::Query Q(&Data_Base());
    Q.SQL().Add(QStringLiteral("SELECT NVL(MAX(INFORMAR_GUIA_RECOLHIMENTO), 0) INFORMAR FROM "
                               "VELDA_PEC.PARAMETRO_ORDEM_COMPRA_GADO WHERE CODIGO_EMPRESA = :EMPRESA"));
    Q.ParamByName(QStringLiteral("EMPRESA"))->SetAsFloat(empresa);
    Q.Open();
    if (Q.FieldByName(QStringLiteral("INFORMAR"))->AsInteger() != 1) return false;
    data::Query G(&Data_Base());
    // COUNT over the column skips rows whose slip number is null, so a slip without a number does
    // not count.
    G.SQL().Add(QStringLiteral("SELECT COUNT(NUMERO_GUIA) QTDE FROM VELDA_PEC.ORDEM_COMPRA_GUIA_REC_ICMS "
                               "WHERE ID_ORDEM_COMPRA_GADO = :ORDEM"));
    G.ParamByName(QStringLiteral("ORDEM"))->SetAsFloat(ordem);
    G.Open();
    return G.FieldByName(QStringLiteral("QTDE"))->AsInteger() > 0;
}

// Follows the note to its settlement and from there to the cattle purchase order. It returns 0
// when the note belongs to no settlement and the highest id if several match.
double TF_eDoc::ordemCompraDoAcerto(double sequencial_nota) {
    data::Query Q(&Data_Base());
    Q.SQL().Add(QStringLiteral("SELECT NVL(MAX(A.ID_ORDEM_COMPRA_GADO), 0) ORDEM FROM VELDA_PEC.ACERTO_NOTA_FISCAL AN "
                               "JOIN VELDA_PEC.ACERTO A ON A.ID_ACERTO = AN.ID_ACERTO WHERE AN.SEQUENCIAL_NOTA = :NOTA"));
    Q.ParamByName(QStringLiteral("NOTA"))->SetAsFloat(sequencial_nota);
    Q.Open();
    return Q.FieldByName(QStringLiteral("ORDEM"))->AsFloat();
}

// True when a lot of this purchase order appears in a closed inspection record of the same
// slaughter date. Both the date and the lot must match, so a closed record that does not contain
// the lot is not counted.
bool TF_eDoc::existeApuracaoSigsifFechada(double ordem) {
    data::Query Q(&Data_Base());
    // The situation is wrapped in NVL because comparing null with 'A' would yield null and
    // silently drop the row. With it, a null situation counts as different from 'A'.
    Q.SQL().Add(QStringLiteral(
        "SELECT COUNT(*) QTDE FROM VELDA_PEC.ACERTO A JOIN VELDA_PEC.ACERTO_LOTE AL ON AL.ID_ACERTO = A.ID_ACERTO "
        "JOIN VELDA_PEC.LOTE_ABATE L ON L.ID_LOTE_ABATE = AL.ID_LOTE_ABATE "
        "JOIN VELDA_PCP.SIGSIF_APURACAO_ABATE S ON S.DATA_ABATE = L.DATA_ABATE "
        "JOIN VELDA_PCP.SIGSIF_APURACAO_ABATE_LOTE SL ON SL.ID_SIGSIF_APURACAO_ABATE = S.ID_SIGSIF_APURACAO_ABATE "
        "AND SL.ID_LOTE_ABATE = L.ID_LOTE_ABATE "
        "WHERE A.ID_ORDEM_COMPRA_GADO = :ORDEM AND S.FECHAMENTO_DATA IS NOT NULL AND NVL(S.SITUACAO, ' ') <> 'A'"));
    Q.ParamByName(QStringLiteral("ORDEM"))->SetAsFloat(ordem);
    Q.Open();
    return Q.FieldByName(QStringLiteral("QTDE"))->AsInteger() > 0;
}

// ---------------------------------------------------------------- EPEC alert

namespace {

// A closed or empty parameter query reads as 0, so missing settings behave like a switched-off
// control instead of raising.
int ParametroEPEC(data::Query& Q, const char* campo) {
    return Q.Active() && !Q.IsEmpty() ? Q.FieldByName(QString::fromLatin1(campo))->AsInteger() : 0;
}

}  // namespace

// Starts or stops the stand-by timer of the EPEC control. The company's switch takes precedence:
// when it is off the timer is stopped whatever habilitar says.
void TF_eDoc::HabilitarControleContingenciaEPEC(bool habilitar) {
    if (!Q_Parametros.Active()) abreParametros(empresaAtiva());
    if (ParametroEPEC(Q_Parametros, "ATIVA_CONTROLE_EPEC") != 1) {
        TimerStandBy->SetEnabled(false);
        return;
    }
    const int intervalo = ParametroEPEC(Q_Parametros, "CONTROLE_EPEC_INTERVALO");
    // A missing interval also reads as 0. A timer without a valid interval is not started; the
    // user is told and the current operation is aborted.
    if (intervalo == 0) {
        TimerStandBy->SetEnabled(false);
        ui::MessageDlg(QStringLiteral("Intervalo para o Controle de Contingência EPEC não configurado nos Parametros da NFe. "
                                      "Por favor Verique!"),
                       ui::mtWarning, {ui::mbOK});
        rtl::Abort();
    }
    // The parameter is in minutes and the timer takes milliseconds, so 5 becomes 300000.
    TimerStandBy->SetInterval(intervalo * 60000);
    TimerStandBy->SetEnabled(habilitar);
}

// Shows how many EPEC notes still wait for authorisation. It runs in normal mode with the control
// active; otherwise the alert panel is left as it is.
void TF_eDoc::TrataIndicadoresContingencia(const TFormaEmissao& forma) {
    if (!Q_Parametros.Active()) abreParametros(empresaAtiva());
    if (forma.codigo != 1 || ParametroEPEC(Q_Parametros, "ATIVA_CONTROLE_EPEC") != 1) return;
    // The panel is visible and clickable just when there is something to transmit, so a count of 0
    // hides it.
    auto mostra = [this](int quantidade) {
        lblTextoDocumentosPendentes->SetCaption(
            QStringLiteral("Documentos em Contingência não Autorizados: %1 (Transmitir)").arg(quantidade));
        pnlAlerta->SetVisible(quantidade > 0);
        pnlAlerta->SetEnabled(quantidade > 0);
    };
    try {
        data::Query Q(&Data_Base());
        // Characters 21 and 22 of an access key are the document model, after the state (2), year
        // and month (4) and issuer's CNPJ (14), so this keeps model 55. Situation 'P' with form
        // '4' means issued under EPEC and not yet answered.
        Q.SQL().Add(QStringLiteral("select count(1) qtd from VELDA_NFE.NOTA_FISCAL nf where nf.chave_acesso is not null and "
                                   "substr(nf.chave_acesso,21,2) = '55' and nf.situacao = 'P' and nf.forma_emissao = '4' and "
                                   "nf.codigo_empresa = :codigo_empresa"));
        // The company comes from the open parameter row, so the count belongs to the same company
        // whose switch was tested above.
        Q.ParamByName(QStringLiteral("codigo_empresa"))
            ->SetValue(Q_Parametros.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value());
        Q.Open();
        mostra(Q.FieldByName(QStringLiteral("QTD"))->AsInteger());
    } catch (...) {
        // When the count fails the panel is hidden before the error goes on, so an old number does
        // not stay on the screen.
        mostra(0);
        throw;
    }
}

// ---------------------------------------------------------------- NF-e TX2 batch

namespace {

// The header tags, in the order in which their lines are written. A name is the TX2 tag and, in
// upper case, the column of the view. A new entry therefore needs such a column in V_NFE_TX2 or a
// rule in SqlTagsNFe; without either the statement fails.
const char* const kCamposNFe[] = {
    "versao_A02", "ID_A03", "cUF_B02", "cNF_B03", "natOp_B04", "indPag_B05", "mod_B06", "serie_B07", "nNF_B08",
    "dEmi_B09", "dhEmi_B09", "dSaiEnt_B10", "dhSaiEnt_B10", "hSaiEnt_B10a", "tpNF_B11", "cMunFG_B12", "tpImp_B21",
    "tpEmis_B22", "cDV_B23", "tpAmb_B24", "finNFe_B25", "indFinal_B25a", "indPres_B25b", "indIntermed_b25c",
    "procEmi_B26", "verProc_B27", "dhCont_B28", "xJust_B29", "CNPJ_C02", "CPF_C02a", "xNome_C03", "xFant_C04",
    "xLgr_C06", "nro_C07", "xCpl_C08", "xBairro_C09", "cMun_C10", "xMun_C11", "UF_C12", "CEP_C13", "cPais_C14",
    "xPais_C15", "fone_C16", "IE_C17", "IEST_C18", "CRT_C21", "CNPJ_E02", "CPF_E03", "idEstrangeiro_E03a",
    "xNome_E04", "indIEDest_E16a", "xLgr_E06", "nro_E07", "xCpl_E08", "xBairro_E09", "cMun_E10", "xMun_E11",
    "UF_E12", "CEP_E13", "cPais_E14", "xPais_E15", "fone_E16", "IE_E17", "ISUF_E18", "email_E19", "vBC_W03",
    "vICMS_W04", "vICMSDeson_W04a", "vBCST_W05", "vST_W06", "vFCPST_W06a", "vFCPSTRet_W06b", "qBCMono_W06b1",
    "vICMSMono_W06c", "qBCMonoReten_W06c1", "vICMSMonoReten_W06d", "qBCMonoRet_W06d1", "vICMSMonoRet_W06e",
    "vProd_W07", "vFrete_W08", "vSeg_W09", "vDesc_W10", "vII_W11", "vIPI_W12", "vIPIDevol_W12a", "vPIS_W13",
    "vCOFINS_W14", "vOutro_W15", "vNF_W16", "vTotTrib_W16a", "modFrete_X02", "CNPJ_X04", "CPF_X05", "xNome_X06",
    "IE_X07", "xEnder_X08", "xMun_X09", "UF_X10", "placa_X19", "UF_X20", "RNTC_X21", "placa_X23", "UF_X24",
    "qVol_X27", "esp_X28", "marca_X29", "pesoL_X31", "pesoB_X32", "nLacre_X34", "infAdFisco_Z02", "infCpl_Z03",
    "impressora", "idDest_B11a", "vFCPUFDest_W04c", "vICMSUFDest_W04e", "vICMSUFRemet_W04g", "vFCP_W04h",
    "vServ_X12", "vBCRet_X13", "pICMSRet_X14", "vICMSRet_X15", "CFOP_X16", "cMunFG_X17", "CNPJ_ZD02",
    "XCONTATO_ZD04", "EMAIL_ZD05", "FONE_ZD06", "idCSRT_ZD08", "hashCSRT_ZD09",
};
// The item tags, used like the header ones, with V_NFE_ITEM_TX2 as the source and the rules of
// SqlTagsNFeItem. The spelling matters, because it becomes the quoted alias and then the tag name
// in the batch.
const char* const kCamposItemNFe[] = {
    "nItem_H02", "cProd_I02", "cEAN_I03", "cBarra_I03a", "xProd_I04", "NCM_I05", "CEST_I05c", "indEscala_I05d",
    "CNPJFab_I05e", "cBenef_I05f", "EXTIPI_I06", "CFOP_I08", "uCom_I09", "qCom_I10", "vUnCom_I10a", "vProd_I11",
    "cEANTrib_I12", "cBarraTrib_I71", "uTrib_I13", "qTrib_I14", "vUnTrib_I14a", "vFrete_I15", "vSeg_I16",
    "vDesc_I17", "vOutro_I17a", "indTot_I17b", "pDevol_UA02", "vIPIDevol_UA04", "infAdProd_V01", "orig_N11",
    "CST_N12", "modBC_N13", "vBC_N15", "pICMS_N16", "vICMS_N17", "vBCFCP_N17a", "pFCP_N17b", "vFCP_N17c",
    "vBCFCPST_N23a", "pFCPST_N23b", "vFCPST_N23d", "pST_N26a", "vICMSSubstituto_N26b", "vBCFCPSTRet_N27a",
    "pFCPSTRet_N27b", "vFCPSTRet_N27d", "vICMSDeson_N28a", "qBCMono_N37a", "adRemICMS_N38", "vICMSMono_N39",
    "modBCST_N18", "pMVAST_N19", "vBCST_N21", "pICMSST_N22", "vICMSST_N23", "qBCMonoReten_N39a",
    "adRemICMSReten_N40", "vICMSMonoReten_N41", "pRedAdRem_N47", "motRedAdRem_N48", "pRedBC_N14", "pRedBCST_N20",
    "motDesICMS_N28", "indDeduzDeson_N28b", "cBenefRBC_N14a", "VICMSOP_N16A", "PDIF_N16B", "VICMSDIF_N16C",
    "vICMSMonoOP_N41a", "pDif_n42", "vICMSMonoDif_N43", "vBCSTRet_N26", "vICMSSTRet_N27", "vBCSTDest_N31",
    "vICMSSTDest_N32", "vICMSDeson_N27a", "qBCMonoRet_N43a", "adRemICMSRet_N44", "vICMSMonoRet_N45", "CSOSN_N12a",
    "pCredSN_N29", "vCredICMSSN_N30", "cEnq_O06", "CST_O09", "vBC_O10", "pIPI_O13", "vIPI_O14", "vBC_P02",
    "vDespAdu_P03", "vII_P04", "vIOF_P05", "CST_Q06", "vBC_Q07", "pPis_Q08", "vPIS_Q09", "qBCProd_Q10",
    "vAliqProd_Q11", "CST_S06", "vBC_S07", "pcofins_S08", "vcofins_S11", "qBCProd_S09", "vAliqProd_S10",
    "cProdANP_L102", "UFCons_L120", "vTotTrib_M02", "UFCons_LA06", "cProdANP_LA02", "descANP_LA03", "pBio_LA17",
    "nRECOPI_LB01", "vBCUFDest_NA03", "vBCFCPUfDest_NA04", "pFCPUFDest_NA05", "pICMSUFDest_NA07",
    "pICMSInter_NA09", "pICMSInterPart_NA11", "vFCPUFDest_NA13", "vICMSUFDest_NA15", "vICMSUFRemet_NA17",
    "xPED_I30", "nItemPed_I31", "xPED_I60", "nItemPed_I61",
};

// Builds the SQL that writes an amount with two decimals, a dot and no padding. The final 0 before
// the dot keeps the leading zero, so 0.5 becomes "0.50" and not ".50".
QString F2(const QString& valor) {
    return QStringLiteral("TO_CHAR(") + valor + QStringLiteral(", 'FM999999999990.00')");
}

// A technical note in force for the note's company, model and environment (its date after 01/01/2021
// and not after today).
QString Vigente(const QString& nota, const QString& versao, const QString& empresa, const QString& modelo) {
    // Returns SQL text, not a result. empresa and modelo may be column expressions or bind names,
    // versao is written as a number, and :AMBIENTE must be bound by whoever runs the statement.
    const QString data = QStringLiteral("VELDA_PDV.DATAVIGENCIANOTATECNICA('%1', %2, %3, %4, :AMBIENTE)")
                             .arg(nota, empresa, modelo, versao);
    // When the function returns null both comparisons are null, and a CASE built on them takes its
    // ELSE branch, so an unknown note counts as not in force.
    return QStringLiteral("(") + data + QStringLiteral(" > TO_DATE('01/01/2021', 'DD/MM/YYYY') AND ") + data +
           QStringLiteral(" <= TRUNC(SYSDATE))");
}

// The select list: every field by its TX2 name, the view's prepared value unless a rule computes it.
QString ListaCampos(const char* const* campos, size_t n, const std::map<QString, QString>& regras,
                    const QString& origem) {
    // A rule replaces the view's column when its key equals the tag exactly, case included; a key
    // spelled differently is silently ignored. Without a rule "natOp_B04" becomes V.NATOP_B04
    // "natOp_B04", and the quotes keep the mixed case that adicionaCamposTX2 later writes as the
    // tag name.
    QStringList lista;
    for (size_t i = 0; i < n; ++i) {
        const QString nome = QString::fromLatin1(campos[i]);
        auto regra = regras.find(nome);
        lista << (regra != regras.end() ? regra->second : origem + nome.toUpper()) + QStringLiteral(" \"") + nome +
                     QLatin1Char('"');
    }
    return lista.join(QStringLiteral(",\n  "));
}

// Assembles the header statement. Conditions used by several tags are named first as SQL fragments
// and then combined in the rule map. The statement expects the binds id_nota, existeCST900,
// existeCSTMonofasica, impressora_edoc, NAO_ENVIA_TRANSP, AMBIENTE and hashCSRT, which
// montarTX2NFe sets.
QString SqlTagsNFe() {
    const QString destEx = QStringLiteral("NVL(V.UF_E12, ' ') = 'EX'");
    // A recipient counts as having no state registration when the number is blank or when the
    // indicator is 9 (not a taxpayer) or 2 (exempt). The registration tag is then left out.
    const QString semIE = QStringLiteral("(TRIM(V.IE_E17) IS NULL OR NVL(V.INDIEDEST_E16A, '0') IN ('9', '2'))");
    // Any one of three signs makes the recipient a final consumer: the stored flag, a
    // destination-state ICMS amount, or the lack of a state registration.
    const QString consumidorFinal = QStringLiteral("(NVL(V.CONSUMIDOR_FINAL, 0) = 1 OR NVL(V.VALOR_ICMS_UF_DEST, 0) > 0 OR ") +
                                    semIE + QStringLiteral(")");
    // Destination of the operation: 3 abroad, 1 same state as the issuer, 2 another state. The
    // test for abroad comes first, since 'EX' would otherwise fall into 2.
    const QString idDest = QStringLiteral("CASE WHEN NVL(V.UF_E12, ' ') = 'EX' THEN 3 WHEN V.UF_E12 = V.UF_C12 THEN 1 ELSE 2 END");
    // A non-taxpayer in another state. The destination CASE is embedded again here because SQL
    // cannot refer to the alias of the same select list.
    const QString semIEOutroEstado = QStringLiteral("(NVL(V.INDIEDEST_E16A, '0') = '9' AND ") + idDest + QStringLiteral(" = 2)");
    // The destination-state amounts go out just for a non-taxpayer in another state with a
    // positive amount; in other cases the tags are left out rather than sent as zero.
    const QString difal = QStringLiteral("(") + semIEOutroEstado + QStringLiteral(" AND NVL(V.VALOR_ICMS_UF_DEST, 0) > 0)");
    // True when some item has one of the single-phase ICMS codes that montarTX2NFe looks for. It
    // moves the note's base and value from the ordinary totals to the single-phase tags.
    const QString mono = QStringLiteral(":existeCSTMonofasica = 1");
    // The regime and monophasic zeros of the ICMS base also zero its value; a missing base zeroes the base alone.
    const QString regimeOuMono = QStringLiteral("((NVL(PV.REGIME_TRIBUTARIO, 0) = 1 AND :existeCST900 = 0) OR ") + mono +
                                 QStringLiteral(")");
    const QString zerado = QStringLiteral("(V.BASE_ICMS IS NULL OR ") + regimeOuMono + QStringLiteral(")");
    // Without a document, a carrier's name and address are sent only if it is marked as foreign.
    const QString transpSemDoc = QStringLiteral("(TRIM(V.DOCUMENTO_TRANSP) IS NULL AND NVL(V.TRANSP_ESTRANGEIRA, 0) = 0)");
    // One template for two tags: %1 becomes "=" for the 14-digit CNPJ and "<" for the shorter CPF,
    // so at most one of the two is filled. A foreign carrier gets neither.
    const QString transpDoc = QStringLiteral("CASE WHEN NVL(V.TRANSP_ESTRANGEIRA, 0) = 1 OR TRIM(V.DOCUMENTO_TRANSP) IS NULL "
                                             "THEN NULL WHEN LENGTH(V.DOCUMENTO_TRANSP) %1 14 THEN V.DOCUMENTO_TRANSP END");
    // With the parameter at 0 the vehicle goes out for exports and for sales within the state.
    // With another value it goes out only when issuer and recipient share both state and
    // municipality.
    const QString veiculo = QStringLiteral(
        "((:NAO_ENVIA_TRANSP = 0 AND (NVL(V.UF_E12, ' ') = 'EX' OR V.UF_E12 = V.UF_C12)) OR "
        "(:NAO_ENVIA_TRANSP <> 0 AND V.UF_E12 = V.UF_C12 AND V.CMUN_E10 = V.CMUN_C10))");
    // Takes the second trailer's plate or, when that is null, the first one's, and strips hyphens,
    // blanks and dots: "abc-1d23" becomes "ABC1D23".
    const QString reboque = QStringLiteral(
        "UPPER(REPLACE(REPLACE(REPLACE(NVL(R.PLACA_CARRETA2, R.PLACA_CARRETA), '-', ''), ' ', ''), '.', ''))");
    // Tests the major version of the layout. A company without a stored version counts as 4.00.
    const QString versao3 = QStringLiteral("SUBSTR(NVL(P.VERSAO_XML, '4.00'), 1, 1) = '3'");
    const QString modelo = QStringLiteral("NVL(M.CODIGO, '55')");
    // Four conditions must hold together for the technical contact's hash: a layout other than 3,
    // the company's switch on, a hash that could be computed, and the technical note in force for
    // the note's company and model.
    const QString hash = QStringLiteral("(NOT ") + versao3 +
                         QStringLiteral(" AND NVL(P.ENVIA_HASH_RESP_TECNICO, 0) = 1 AND TRIM(:hashCSRT) IS NOT NULL AND ") +
                         Vigente(QStringLiteral("2020.005"), QStringLiteral("1.2"), QStringLiteral("N.CODIGO_EMPRESA"), modelo) +
                         QStringLiteral(")");
    // Sends a quantity or amount when its prepared text is not one of the zero spellings; a null
    // counts as '0'. On a single-phase note the tag's value is selected whatever it is.
    auto seMaiorQueZero = [&mono](const char* campo) {
        const QString c = QStringLiteral("V.") + QString::fromLatin1(campo).toUpper();
        return QStringLiteral("CASE WHEN NVL(TRIM(") + c + QStringLiteral("), '0') NOT IN ('0', '0.00', '0.0000') OR ") +
               mono + QStringLiteral(" THEN ") + c + QStringLiteral(" END");
    };
    // A rule that yields null removes the tag, because adicionaCamposTX2 skips null cells. A blank
    // does not: CNPJ_E02 gives ' ' for a foreign recipient or one without a document, and the line
    // is written as "CNPJ_E02=". In the test environment, also assumed when the parameter is
    // missing, the recipient's name is replaced by the fixed text. The FCP amount is taken out of
    // vICMS and the FCP-ST amounts out of vST, since they have their own tags.
    std::map<QString, QString> r = {
        {"ID_A03", "'NFe' || N.CHAVE_ACESSO"},
        {"cNF_B03", "NVL(V.SENHA_CHAVE_ACESSO, TO_CHAR(N.ID_NOTA_FISCAL))"},
        {"indPag_B05", "NULL"},
        {"mod_B06", "NVL(V.MOD_B06, '55')"},
        {"dEmi_B09", "NULL"},
        {"dSaiEnt_B10", "NULL"},
        {"hSaiEnt_B10a", "NULL"},
        {"tpImp_B21", "'1'"},
        {"indFinal_B25a", "CASE WHEN " + consumidorFinal + " THEN '1' ELSE '0' END"},
        {"indPres_B25b", "CASE WHEN NVL(N.FINALIDADE_EMISSAO, 1) IN (2, 3) THEN '0' ELSE '9' END"},
        {"indIntermed_b25c", "CASE WHEN " + Vigente("2020.006", "1.1", "N.CODIGO_EMPRESA", modelo) +
                                 " THEN CASE WHEN N.TIPO_DOCUMENTO = 1 THEN TO_CHAR(NVL(N.UTILIZA_INTERMEDIADOR, 0)) "
                                 "ELSE '0' END END"},
        {"procEmi_B26", "'0'"},
        {"CNPJ_C02", "CASE WHEN NVL(PV.TIPO_PESSOA, 'J') = 'F' THEN NULL ELSE V.DOCUMENTO_EMITENTE END"},
        {"CPF_C02a", "CASE WHEN NVL(PV.TIPO_PESSOA, 'J') = 'F' THEN V.DOCUMENTO_EMITENTE END"},
        {"CNPJ_E02", "CASE WHEN TRIM(V.DOCUMENTO_DEST) IS NULL OR " + destEx +
                         " THEN ' ' WHEN LENGTH(V.DOCUMENTO_DEST) = 14 THEN V.DOCUMENTO_DEST END"},
        {"CPF_E03", "CASE WHEN NOT " + destEx +
                        " AND TRIM(V.DOCUMENTO_DEST) IS NOT NULL AND LENGTH(V.DOCUMENTO_DEST) < 14 THEN V.DOCUMENTO_DEST END"},
        {"idEstrangeiro_E03a", "CASE WHEN " + destEx + " THEN V.DOCUMENTO_DEST END"},
        {"xNome_E04", "CASE WHEN NVL(P.IDENTIFICACAO_AMBIENTE_NFE, 2) = 2 THEN 'NF-E EMITIDA EM AMBIENTE DE "
                      "HOMOLOGACAO - SEM VALOR FISCAL' ELSE V.XNOME_E04 END"},
        {"xCpl_E08", "NULL"},
        {"IE_E17", "CASE WHEN " + semIE + " THEN NULL ELSE V.IE_E17 END"},
        {"ISUF_E18", "CASE WHEN TRIM(V.ISUF_E18) IS NOT NULL THEN V.ISUF_E18 END"},
        {"email_E19", "SUBSTR(TRIM(V.EMAIL_E19), 1, 60)"},
        {"vBC_W03", "CASE WHEN " + zerado + " THEN '0' ELSE " + F2("V.BASE_ICMS") + " END"},
        {"vICMS_W04", "CASE WHEN V.VALOR_ICMS IS NULL OR " + regimeOuMono + " THEN '0' ELSE " +
                          F2("V.VALOR_ICMS - NVL(V.VALOR_FCP, 0)") + " END"},
        {"vST_W06", "CASE WHEN V.VALOR_ST IS NULL THEN '0' ELSE " +
                        F2("V.VALOR_ST - NVL(V.VALOR_FCPST, 0) - NVL(V.VALOR_FCPST_RET, 0)") + " END"},
        {"vFCPST_W06a", F2("NVL(V.VALOR_FCPST, 0)")},
        {"vFCPSTRet_W06b", F2("NVL(V.VALOR_FCPST_RET, 0)")},
        {"qBCMono_W06b1", "CASE WHEN " + mono + " THEN " + F2("V.BASE_ICMS") + " END"},
        {"vICMSMono_W06c", "CASE WHEN " + mono + " THEN " + F2("V.VALOR_ICMS") + " END"},
        {"qBCMonoReten_W06c1", seMaiorQueZero("qBCMonoReten_W06c1")},
        {"vICMSMonoReten_W06d", seMaiorQueZero("vICMSMonoReten_W06d")},
        {"qBCMonoRet_W06d1", seMaiorQueZero("qBCMonoRet_W06d1")},
        {"vICMSMonoRet_W06e", seMaiorQueZero("vICMSMonoRet_W06e")},
        {"CNPJ_X04", transpDoc.arg("=")},
        {"CPF_X05", transpDoc.arg("<")},
        {"placa_X23", "CASE WHEN " + veiculo + " THEN " + reboque + " END"},
        {"UF_X24", "CASE WHEN " + veiculo + " THEN NULLIF(VELDA_FRO.PKG_EQUIPAMENTO.UF_PLACA(" + reboque + "), '') END"},
        {"impressora", "CASE WHEN TRIM(:impressora_edoc) IS NOT NULL THEN :impressora_edoc END"},
        {"idDest_B11a", "TO_CHAR(" + idDest + ")"},
        {"vFCP_W04h", "CASE WHEN " + semIEOutroEstado + " THEN '0' ELSE " + F2("NVL(V.VALOR_FCP, 0)") + " END"},
        {"idCSRT_ZD08", "CASE WHEN " + hash + " THEN P.ID_CSRT_RESP_TECNICO END"},
        {"hashCSRT_ZD09", "CASE WHEN " + hash + " THEN :hashCSRT END"},
    };
    // Totals that must be present: a null in the view is sent as zero instead of dropping the tag.
    for (const char* c : {"vBCST_W05", "vProd_W07", "vFrete_W08", "vSeg_W09", "vDesc_W10", "vII_W11", "vIPI_W12",
                          "vIPIDevol_W12a", "vPIS_W13", "vCOFINS_W14", "vOutro_W15", "vNF_W16", "vTotTrib_W16a"})
        r[c] = QStringLiteral("NVL(V.") + QString::fromLatin1(c).toUpper() + QStringLiteral(", '0')");
    // The carrier's descriptive fields depend on the same condition, so they appear or vanish
    // together.
    for (const char* c : {"xNome_X06", "IE_X07", "xEnder_X08", "xMun_X09", "UF_X10"})
        r[c] = QStringLiteral("CASE WHEN ") + transpSemDoc + QStringLiteral(" THEN NULL ELSE V.") +
               QString::fromLatin1(c).toUpper() + QStringLiteral(" END");
    // Plate, state and RNTC of the vehicle follow the same test as the trailer's tags.
    for (const char* c : {"placa_X19", "UF_X20", "RNTC_X21"})
        r[c] = QStringLiteral("CASE WHEN ") + veiculo + QStringLiteral(" THEN V.") + QString::fromLatin1(c).toUpper() +
               QStringLiteral(" END");
    // The three destination-state amounts are sent as a group, so the totals cannot show one
    // without the others.
    for (const char* c : {"vFCPUFDest_W04c", "vICMSUFDest_W04e", "vICMSUFRemet_W04g"})
        r[c] = QStringLiteral("CASE WHEN ") + difal + QStringLiteral(" THEN V.") + QString::fromLatin1(c).toUpper() +
               QStringLiteral(" END");
    // The withheld transport ICMS group appears when its amount is not zero, including the CFOP
    // and the municipality, which mean nothing without it.
    for (const char* c : {"vServ_X12", "vBCRet_X13", "pICMSRet_X14", "vICMSRet_X15", "CFOP_X16", "cMunFG_X17"})
        r[c] = QStringLiteral("CASE WHEN NVL(V.VALOR_ICMS_RET_TRANSP, 0) <> 0 THEN V.") +
               QString::fromLatin1(c).toUpper() + QStringLiteral(" END");
    // The technical contact does not go out in layout 3, so its tags are removed for companies
    // still on that version.
    for (const char* c : {"CNPJ_ZD02", "XCONTATO_ZD04", "EMAIL_ZD05", "FONE_ZD06"})
        r[c] = QStringLiteral("CASE WHEN ") + versao3 + QStringLiteral(" THEN NULL ELSE V.") + QString::fromLatin1(c).toUpper() +
               QStringLiteral(" END");
    // The key is the last column and adicionaCamposTX2 leaves the last column out, so new columns
    // have to go before it. The line break after the SQL comment is needed, or the FROM would
    // become part of the comment. The trailer comes from the master loading list when the note's
    // own list has one. A null VISIVEL counts as visible.
    return QStringLiteral("SELECT\n  ") + ListaCampos(kCamposNFe, std::size(kCamposNFe), r, QStringLiteral("V.")) +
           QStringLiteral(",\n  N.ID_NOTA_FISCAL \"id_nota\" -- Chave - Não gera tag - Sempre deixar na ultima coluna\n"
                          "FROM VELDA_NFE.V_NFE_TX2 V\n"
                          "JOIN VELDA_NFE.NOTA_FISCAL N ON N.ID_NOTA_FISCAL = V.ID_NOTA_FISCAL\n"
                          "LEFT JOIN VELDA_NFE.PARAMETROS P ON P.CODIGO_EMPRESA = N.CODIGO_EMPRESA\n"
                          "LEFT JOIN VELDA_VEN.PARAMETROS PV ON PV.CODIGO_EMPRESA = N.CODIGO_EMPRESA\n"
                          "LEFT JOIN VELDA_FIS.MODELO_DOCUMENTO_EFD M ON M.ID_MODELO_DOCUMENTO_EFD = N.ID_MODELO_DOCUMENTO_EFD\n"
                          "LEFT JOIN VELDA_MAT.NOTA_SAIDA S ON S.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL\n"
                          "LEFT JOIN VELDA_VEN.ROMANEIO R0 ON R0.SEQUENCIAL_ROMANEIO = S.SEQUENCIAL_ROMANEIO\n"
                          "LEFT JOIN VELDA_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = "
                          "NVL(R0.SEQUENCIAL_ROMANEIO_MESTRE, R0.SEQUENCIAL_ROMANEIO)\n"
                          "WHERE V.ID_NOTA_FISCAL = :id_nota AND NVL(V.VISIVEL, 1) = 1");
}

// Assembles the item statement the same way as the header's. It expects the binds id_nota_fiscal,
// MODELO_DOC, AMBIENTE, EMPRESA and UNIDADE_CAIXA, set in montarItensTX2NFe.
QString SqlTagsNFeItem() {
    // Sells by the box when the installation's setting is on, a quantity was read at expedition
    // and a box holds more than one unit. With 10 per box, 120 units at 2.50 become 12.0000 CX at
    // 25.0000000000, and the total stays 300.
    const QString caixa = QStringLiteral(
        "(:UNIDADE_CAIXA = 1 AND NVL(I.APURACAO_QTD_EXPEDIDA, 0) > 0 AND NVL(I.QUANTIDADE_EMBALAGEM, 0) > 1)");
    // For an issuer of tax regime 1 a three-digit code in CST_ICMS is a CSOSN. It is then written
    // to that tag, the CST tag is dropped and the origin is sent as '0'.
    const QString simples = QStringLiteral(
        "(NVL(PV.REGIME_TRIBUTARIO, 0) = 1 AND I.CST_ICMS IN ('101', '102', '103', '201', '202', '203', '300', "
        "'400', '500', '900'))");
    // A return by value moves money and not goods, so both the commercial and the taxable quantity
    // go out as '0'.
    const QString devolucaoValor = QStringLiteral("NVL(I.TIPO_DEVOLUCAO, ' ') = 'V'");
    const QString barras = Vigente(QStringLiteral("2020.005"), QStringLiteral("1"), QStringLiteral(":EMPRESA"),
                                   QStringLiteral(":MODELO_DOC"));
    // The item number is counted from the ids instead of read: items 501, 507 and 509 become 1, 2
    // and 3, so gaps in the ids do not show. Barcode tags fall back to 'SEM GTIN', the layout's
    // text for a product without one. When the customer's order number is filled, the order tags
    // are built from it and the item position is padded to six digits.
    std::map<QString, QString> r = {
        {"nItem_H02", "TO_CHAR((SELECT COUNT(*) FROM VELDA_NFE.V_NFE_ITEM_TX2 I2 WHERE I2.ID_NOTA_FISCAL = "
                      "I.ID_NOTA_FISCAL AND I2.ID_ITEM_NOTA <= I.ID_ITEM_NOTA))"},
        {"cEAN_I03", "CASE WHEN " + caixa + " THEN CASE WHEN VELDA.VALIDA_GTIN(I.GTIN_CAIXA) = 1 THEN I.GTIN_CAIXA "
                     "ELSE NVL(TRIM(I.EAN), 'SEM GTIN') END ELSE NVL(NVL(TRIM(I.DUN14), TRIM(I.EAN)), 'SEM GTIN') END"},
        {"cBarra_I03a", "CASE WHEN " + barras + " THEN I.CODIGO_BARRAS END"},
        {"xProd_I04", "CASE WHEN TRIM(I.CODIGO_ITEM_CLIENTE) IS NOT NULL THEN I.CODIGO_ITEM_CLIENTE || ' - ' || "
                      "I.DESCRICAO ELSE I.DESCRICAO END"},
        {"indEscala_I05d", "CASE WHEN TRIM(I.CEST_I05C) IS NOT NULL THEN 'S' ELSE I.INDESCALA_I05D END"},
        {"uCom_I09", "CASE WHEN " + caixa + " THEN 'CX' ELSE I.UCOM_I09 END"},
        {"qCom_I10", "CASE WHEN " + devolucaoValor + " THEN '0' WHEN " + caixa +
                         " THEN TO_CHAR(ROUND(I.QUANTIDADE / I.QUANTIDADE_EMBALAGEM, 4), 'FM99999999990.0000') "
                         "ELSE I.QCOM_I10 END"},
        {"vUnCom_I10a", "CASE WHEN " + caixa +
                            " THEN TO_CHAR(ROUND(I.VALOR_UNITARIO * I.QUANTIDADE_EMBALAGEM, 10), "
                            "'FM99999999990.0000000000') ELSE I.VUNCOM_I10A END"},
        {"vProd_I11", "CASE WHEN N.ORIGEM = 'A' AND NVL(I.VALOR_DESCONTO, 0) > 0 THEN " +
                          F2("ROUND(I.QUANTIDADE * I.VALOR_UNITARIO, 2)") + " ELSE I.VPROD_I11 END"},
        {"cEANTrib_I12", "NVL(TRIM(I.EAN), 'SEM GTIN')"},
        {"cBarraTrib_I71", "CASE WHEN " + barras + " THEN I.CODIGO_BARRAS END"},
        {"qTrib_I14", "CASE WHEN " + devolucaoValor + " THEN '0' ELSE I.QTRIB_I14 END"},
        {"orig_N11", "CASE WHEN " + simples + " OR I.ORIG_N11 = '9' THEN '0' ELSE I.ORIG_N11 END"},
        {"CST_N12", "CASE WHEN " + simples + " THEN NULL ELSE I.CST_N12 END"},
        {"CSOSN_N12a", "CASE WHEN " + simples + " THEN I.CST_ICMS ELSE I.CSOSN_N12A END"},
        {"cEnq_O06", "CASE WHEN TRIM(I.CODIGO_ENQUADRAMENTO_IPI) IS NOT NULL THEN LPAD(TRIM(I.CODIGO_ENQUADRAMENTO_IPI), "
                     "3, '0') ELSE I.CENQ_O06 END"},
        {"xPED_I60", "CASE WHEN TRIM(I.NUMERO_PEDIDO_CLIENTE) IS NOT NULL THEN SUBSTR(TRIM(I.NUMERO_PEDIDO_CLIENTE), 1, "
                     "15) ELSE I.XPED_I60 END"},
        {"nItemPed_I61", "CASE WHEN TRIM(I.NUMERO_PEDIDO_CLIENTE) IS NOT NULL THEN LPAD(TO_CHAR(NVL(I.NUMERO_ITEM_CLIENTE, "
                         "I.POSICAO)), 6, '0') ELSE I.NITEMPED_I61 END"},
    };
    // The view prepares these as text, so zero arrives as '0.00'. Turning it into null leaves the
    // tag out.
    for (const char* c : {"vFrete_I15", "pDevol_UA02", "vIPIDevol_UA04"})
        r[c] = QStringLiteral("CASE WHEN I.") + QString::fromLatin1(c).toUpper() + QStringLiteral(" = '0.00' THEN NULL ELSE I.") +
               QString::fromLatin1(c).toUpper() + QStringLiteral(" END");
    // The sort column must stay the same as the one used to count nItem_H02, or the numbers would
    // not rise in the order of the batch.
    return QStringLiteral("SELECT\n  ") + ListaCampos(kCamposItemNFe, std::size(kCamposItemNFe), r, QStringLiteral("I.")) +
           QStringLiteral(",\n  I.ID_ITEM_NOTA \"id_item_nota\" -- Chave - Não gera tag - Sempre deixar na ultima coluna\n"
                          "FROM VELDA_NFE.V_NFE_ITEM_TX2 I\n"
                          "JOIN VELDA_NFE.NOTA_FISCAL N ON N.ID_NOTA_FISCAL = I.ID_NOTA_FISCAL\n"
                          "LEFT JOIN VELDA_VEN.PARAMETROS PV ON PV.CODIGO_EMPRESA = N.CODIGO_EMPRESA\n"
                          "WHERE I.ID_NOTA_FISCAL = :id_nota_fiscal ORDER BY I.ID_ITEM_NOTA");
}

// The reference queries, in the block's order: (name of the query, its reference kind, its fields).
struct ConsultaReferencia {
    // The name given to the query object; it is not part of the SQL.
    const char* nome;
    // Compared with TIPO_REFERENCIA in the view, so it selects the rows of one kind of reference.
    const char* tipo;
    // Tag names in their TX2 spelling; SqlParte derives the view's columns from them in upper
    // case.
    std::vector<const char*> campos;
};
// Built once at the first call and shared afterwards. The order of the entries is the order of the
// Nref blocks in the batch, and the order of the tags inside an entry is the order of their lines.
const std::vector<ConsultaReferencia>& ConsultasReferencia() {
    static const std::vector<ConsultaReferencia> lista = {
        {"Q_TagsNFeRefComplementoEntrada", "COMPLEMENTO_ENTRADA",
         {"refNFe_B13", "cUF_B15", "AAMM_B16", "CNPJ_B17", "mod_B18", "serie_B19", "nNF_B20", "refNFe_BA02", "cUF_BA04",
          "AAMM_BA05", "CNPJ_BA06", "mod_BA07", "serie_BA08", "nNF_BA09", "cUF_BA11", "AAMM_BA12", "CNPJ_BA13",
          "CPF_BA14", "IE_BA15", "mod_BA16", "serie_BA17", "nNF_BA18", "refCTe_BA19", "refECF_BA20", "mod_BA21",
          "nECF_BA22", "nCOO_BA23"}},
        {"Q_nfRef_Exportacao_indireta", "EXPORTACAO_INDIRETA", {"refNFe_BA02"}},
        {"Q_TagsNFeRefDevolucao", "DEVOLUCAO",
         {"refNFe_B13", "refNFe_BA02", "cUF_B15", "cUF_BA04", "cUF_B20b", "cUF_BA11", "AAMM_B16", "AAMM_BA05",
          "AAMM_B20c", "AAMM_BA12", "CNPJ_B17", "CNPJ_BA06", "CNPJ_B20d", "CNPJ_BA13", "CPF_B20e", "CPF_BA14",
          "IE_B20f", "IE_BA15", "mod_B18", "mod_BA07", "mod_B20g", "mod_BA16", "serie_B19", "serie_BA08", "serie_B20h",
          "serie_BA17", "nNF_B20", "nNF_BA09", "nNF_B20ha", "nNF_BA18", "refCTe_BA19"}},
        {"Q_TagsNFeRefEntradaDocumentos", "ENTRADA_DOCUMENTOS", {"refNFe_BA02"}},
        {"Q_TagsNFeRefSaidaDocumentos", "SAIDA_DOCUMENTOS", {"refNFe_BA02"}},
        {"Q_TagsNFeRefECF", "ECF", {"mod_BA21", "nECF_BA22", "nCOO_BA23"}},
        {"Q_TagsNFeRefCupom", "CUPOM", {"refNFe_BA02"}},
        {"Q_TagsNFeRefNotasProdutor", "NOTAS_PRODUTOR",
         {"cUF_B20b", "cUF_BA11", "AAMM_B20c", "AAMM_BA12", "CNPJ_B20d", "CNPJ_BA13", "CPF_B20e", "CPF_BA14", "IE_B20f",
          "IE_BA15", "mod_B20g", "mod_BA16", "serie_B20h", "serie_BA17", "nNF_B20ha", "nNF_BA18", "REFNFE_BA02"}},
        {"Q_TagsNFeRefDevolucaoExportIndireta", "DEVOLUCAO_EXPORT_INDIRETA", {"refNFe_BA02"}},
    };
    return lista;
}

// A query of the given columns (spelled as the TX2 names them) of one table, its key last.
QString SqlParte(const std::vector<const char*>& campos, const QString& tabela, const QString& chave,
                 const QString& filtro, const QString& ordem = QString()) {
    // The filter, table and order are joined in as text and come from this code; values belong in
    // binds such as :id_nota inside the filter.
    QStringList lista;
    for (const char* c : campos)
        lista << QString::fromLatin1(c).toUpper() + QStringLiteral(" \"") + QString::fromLatin1(c) + QLatin1Char('"');
    // The line break closes the SQL comment; without it the FROM that follows would be commented
    // out. The key stands last because adicionaCamposTX2 skips the last column.
    lista << chave + QStringLiteral(" \"chave\" -- Chave - Não gera tag - Sempre deixar na ultima coluna\n");
    return QStringLiteral("SELECT ") + lista.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + tabela +
           QStringLiteral(" WHERE ") + filtro + (ordem.isEmpty() ? QString() : QStringLiteral(" ORDER BY ") + ordem);
}

// Returns the query closed, so the caller can set the binds before opening it. The caller owns it,
// and in the loops it is freed at the end of each pass.
std::unique_ptr<data::Query> NovaConsulta(const QString& nome, const QString& sql) {
    auto q = std::make_unique<data::Query>(&Data_Base(), nome);
    q->SQL().Add(sql);
    return q;
}

}  // namespace

// Computes the hash of the technical contact from the installation's code and the document's
// stored key. An empty result means that nothing is to be sent; the header statement then leaves
// both hash tags out.
QString TF_eDoc::hashResponsavelTecnico(const QString& tabela, const QString& colunaId, double id) {
    const QString CodigoCSRT =
        LeConfiguracaoInstalacao("CORVANA_EDOC_CSRT", QStringLiteral("EDoc"), QStringLiteral("CodigoCSRT"));
    // Without a configured code there is nothing to compute, so the database is not asked.
    if (CodigoCSRT.isEmpty()) return QString();
    data::Query Q(&Data_Base());
    Q.SQL().Add(QStringLiteral("SELECT D.CHAVE_ACESSO, NVL(P.ENVIA_HASH_RESP_TECNICO, 0) ENVIA FROM ") + tabela +
                QStringLiteral(" D LEFT JOIN VELDA_NFE.PARAMETROS P ON P.CODIGO_EMPRESA = D.CODIGO_EMPRESA WHERE D.") +
                colunaId + QStringLiteral(" = :ID"));
    Q.ParamByName(QStringLiteral("ID"))->SetAsFloat(id);
    Q.Open();
    if (Q.IsEmpty() || Q.FieldByName(QStringLiteral("ENVIA"))->AsInteger() != 1) return QString();
    // The SHA-1 is encoded from its 20 raw bytes, not from its hexadecimal text, which gives 28
    // Base64 characters. The code comes first and the key second; swapping them gives another
    // hash.
    return QString::fromLatin1(
        QCryptographicHash::hash((CodigoCSRT + Q.FieldByName(QStringLiteral("CHAVE_ACESSO"))->AsString()).toUtf8(),
                                 QCryptographicHash::Sha1)
            .toBase64());
}

// The first letter of the environment label that validarStatus fills. Before a status has been
// read the label can be empty, and "P" is assumed.
QString TF_eDoc::letraAmbiente() {
    const QString texto = lblAmbiente->Caption().trimmed();
    return texto.isEmpty() ? QStringLiteral("P") : texto.left(1).toUpper();
}

// Opens a batch with its number as the first line and returns that number, because the answers are
// later requested from the manager by it.
double TF_eDoc::iniciarLoteTX2(QStringList& lote) {
    const double numero = ProximoSequencial(QStringLiteral("VELDA_NFE.SQ_NUMERO_LOTE"));
    // Converted to an integer so that a large number is not printed with an exponent.
    lote << QStringLiteral("NumLote=") + QString::number(qint64(numero));
    return numero;
}

// Writes a cell as the text after the "=" of a TX2 line. Numbers get a dot decimal, so 1234.5 is
// "1234.5" even on a station that shows "1234,5".
QString TextoCampoTX2(const data::Field& campo) {
    switch (campo.DataType()) {
        case data::ftFloat:
        case data::ftCurrency:
        case data::ftBCD: {
            // The layout reads a dot decimal, whatever the session's numeric characters.
            rtl::TFormatSettings ponto = rtl::FormatSettings();
            ponto.DecimalSeparator = u'.';
            return rtl::FloatToStr(campo.AsFloat(), ponto);
        }
        default:
            // One tag takes one line, so line breaks inside the text have to go; otherwise the
            // rest of the text would be read as another tag.
            return TextoEmUmaLinha(campo.AsString()).trimmed();
    }
}

// Writes the current row as "tag=value" lines. The loop stops before the last column, which is the
// key. A null cell gives no line at all, while a blank one gives "tag=".
void TF_eDoc::adicionaCamposTX2(data::Dataset& consulta, QStringList& linhas) {
    for (int i = 0; i + 1 < consulta.FieldCount(); ++i) {
        data::Field* campo = consulta.Fields(i);
        if (campo->IsNull()) continue;
        linhas << campo->FieldName() + QLatin1Char('=') + TextoCampoTX2(*campo);
    }
}

// Rewrites in place the moments of the given tags among the lines already built, so it must run
// after the header's fields were added. Tags that are not present are simply not touched.
void TF_eDoc::emitidoAgora(QStringList& linhas, std::initializer_list<const char*> campos, const QString& fuso) {
    for (QString& l : linhas)
        for (const char* c : campos) {
            const QString campo = QString::fromLatin1(c) + QLatin1Char('=');
            // The "=" is part of the comparison, so a tag whose name merely begins like another is
            // not taken for it.
            if (!l.startsWith(campo, Qt::CaseInsensitive)) continue;
            const QString momento = l.mid(campo.size());
            // Without a given zone the offset written in the value itself is used. A value that
            // has none is left as it is.
            const QString doEstado = fuso.isEmpty() ? rtl::FusoDoTexto(momento) : fuso;
            if (!doEstado.isEmpty()) l = l.left(campo.size()) + rtl::EmissaoComFuso(momento, doEstado);
        }
}

namespace {

// What is wrong with a note's access key, empty when nothing: 44 digits whose last is the modulus-11
// check digit of the 43 before it.
QString ProblemaChaveAcessoNFe(const QString& chave, bool semDadosEnvio) {
    // Tested first: when the view returned no row, the key is empty for that reason, and the
    // message should say so rather than that the note has no key.
    if (semDadosEnvio)
        return QStringLiteral("A nota não tem os dados de envio do leiaute NF-e, de onde a chave de acesso é lida.");
    const QString k = chave.trimmed();
    if (k.isEmpty()) return QStringLiteral("A nota não tem chave de acesso.");
    static const QRegularExpression digitos(QStringLiteral("^[0-9]{44}$"));
    // The length is given in the message because a key cut short or padded is hard to spot by eye
    // among 44 digits.
    if (!digitos.match(k).hasMatch())
        return QStringLiteral("A chave %1 deve ter 44 dígitos numéricos (tem %2 caracteres).").arg(k).arg(k.size());
    // The last digit is recomputed from the 43 before it, so a single mistyped digit is noticed
    // before anything is posted. The message shows both the digit found and the expected one.
    const int dv = edocs::DigitoChaveAcesso(k.left(43));
    if (k.right(1).toInt() != dv)
        return QStringLiteral("O dígito verificador da chave %1 é %2; o correto é %3.").arg(k, k.right(1)).arg(dv);
    return {};
}

}  // namespace

// Builds one note's block from INCLUIR to SALVAR into nfe.NFe. It needs id_nota filled in and
// fills chave_acesso. It raises for a bad key, a refused entry category or a refused series, and
// then nothing of the batch has been posted.
void TF_eDoc::montarTX2NFe(TNFe& nfe) {
    QStringList& linhas = nfe.NFe;
    linhas.clear();
    linhas << QStringLiteral("INCLUIR");
    const double id = nfe.id_nota;
    // Answers 1 or 0, ready to be bound, for whether the note has an item with one of the codes.
    // The list is SQL text written in this method, quotes included.
    auto existeCST = [id](const char* lista) {
        data::Query Q(&Data_Base());
        Q.SQL().Add(QStringLiteral("SELECT COUNT(*) QTDE FROM VELDA_NFE.ITEM_NOTA WHERE ID_NOTA_FISCAL = :ID AND "
                                   "CST_ICMS IN (") + QString::fromLatin1(lista) + QStringLiteral(")"));
        Q.ParamByName(QStringLiteral("ID"))->SetAsFloat(id);
        Q.Open();
        return Q.FieldByName(QStringLiteral("QTDE"))->AsInteger() > 0 ? 1 : 0;
    };
    const double empresa = empresaNotaFiscal(id);
    // The defaults stand when the company has no parameter row: the vehicle is sent under the
    // ordinary rule and the issuer is not treated as an individual.
    int naoEnviaTransp = 0;
    bool pessoaFisica = false;
    {
        data::Query Q(&Data_Base());
        Q.SQL().Add(QStringLiteral("SELECT NVL(NAO_ENVIAR_TRANSP_OP_INTERMUN, 0) NAO_ENVIA, TIPO_PESSOA "
                                   "FROM VELDA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :EMPRESA"));
        Q.ParamByName(QStringLiteral("EMPRESA"))->SetAsFloat(empresa);
        Q.Open();
        if (!Q.IsEmpty()) {
            naoEnviaTransp = Q.FieldByName(QStringLiteral("NAO_ENVIA"))->AsInteger();
            pessoaFisica = Q.FieldByName(QStringLiteral("TIPO_PESSOA"))->AsString() == QLatin1String("F");
        }
    }
    // The CSRT hash is computed from the key stored on the note, before the note's fields are read.
    const QString hash = hashResponsavelTecnico(QStringLiteral("VELDA_NFE.NOTA_FISCAL"), QStringLiteral("ID_NOTA_FISCAL"), id);
    auto Q_TagsNFe = NovaConsulta(QStringLiteral("Q_TagsNFe"), SqlTagsNFe());
    Q_TagsNFe->ParamByName(QStringLiteral("id_nota"))->SetAsFloat(id);
    // Under tax regime 1 the ICMS base and value are zeroed unless some item has code 900, which
    // is why this one code is looked up on its own.
    Q_TagsNFe->ParamByName(QStringLiteral("existeCST900"))->SetAsInteger(existeCST("'900'"));
    Q_TagsNFe->ParamByName(QStringLiteral("existeCSTMonofasica"))->SetAsInteger(existeCST("'002', '015', '053'"));
    Q_TagsNFe->ParamByName(QStringLiteral("impressora_edoc"))->SetAsString(impressoraTX2NFe());
    Q_TagsNFe->ParamByName(QStringLiteral("NAO_ENVIA_TRANSP"))->SetAsInteger(naoEnviaTransp);
    Q_TagsNFe->ParamByName(QStringLiteral("AMBIENTE"))->SetAsString(letraAmbiente());
    Q_TagsNFe->ParamByName(QStringLiteral("hashCSRT"))->SetAsString(hash);
    Q_TagsNFe->Open();
    // The tag holds "NFe" followed by the key, so three characters are skipped and 44 kept.
    const QString chave = Q_TagsNFe->IsEmpty() ? QString()
                                               : Q_TagsNFe->FieldByName(QStringLiteral("ID_A03"))->AsString().mid(3, 44);
    nfe.chave_acesso = chave;
    // A note goes only with a key the authority can take; a missing or malformed one stops the batch with
    // what is wrong with it, the note staying in processing until "Resolve" brings it back to typing.
    {
        // Checked before the parts are added, so a note that cannot go costs no further queries.
        const QString motivo = ProblemaChaveAcessoNFe(chave, Q_TagsNFe->IsEmpty());
        if (!motivo.isEmpty())
            throw rtl::Exception(QStringLiteral("Atenção! A Chave de acesso não foi gerada corretamente!\r") + motivo +
                                 QStringLiteral("\rA nota fica em processamento: utilize o botão \"Resolve\" para "
                                                "devolvê-la à digitação, corrija a chave e envie novamente."));
    }

    for (Q_TagsNFe->First(); !Q_TagsNFe->Eof(); Q_TagsNFe->Next()) {
        data::Field* tpNF = Q_TagsNFe->FieldByName(QStringLiteral("tpNF_B11"));
        // A null type is passed as -1, which the check ignores; 0 would mean an incoming note.
        validarCategoriaNotaEntrada(tpNF->IsNull() ? -1 : tpNF->AsInteger(), id);
        // Asked just for an issuer registered as an individual, whose series must lie in the
        // reserved range.
        if (pessoaFisica) validarSeriePessoaFisica(Q_TagsNFe->FieldByName(QStringLiteral("serie_B07"))->AsInteger(), true);
        adicionaCamposTX2(*Q_TagsNFe, linhas);
        // A note dated today is issued, and leaves, now.
        emitidoAgora(linhas, {"dhEmi_B09", "dhSaiEnt_B10"});

        // Each kind of reference has its own query, and kinds without rows add nothing. A note
        // with two returned documents gets two Nref blocks.
        for (const ConsultaReferencia& c : ConsultasReferencia()) {
            auto Q = NovaConsulta(QString::fromLatin1(c.nome),
                                  SqlParte(c.campos, QStringLiteral("VELDA_NFE.V_NFE_REFERENCIA_TX2"),
                                           QStringLiteral("ID_NOTA_FISCAL"),
                                           QStringLiteral("ID_NOTA_FISCAL = :id_nota AND TIPO_REFERENCIA = '") +
                                               QString::fromLatin1(c.tipo) + QLatin1Char('\''),
                                           QStringLiteral("ORDEM")));
            Q->ParamByName(QStringLiteral("id_nota"))->SetAsFloat(id);
            Q->Open();
            // The query was just opened and stands on its first row, so the loop needs no First.
            for (; !Q->Eof(); Q->Next()) {
                linhas << QStringLiteral("INCLUIRPARTE=Nref");
                adicionaCamposTX2(*Q, linhas);
                linhas << QStringLiteral("SALVARPARTE=Nref");
            }
        }

        auto Q_TagsNFeFatura = NovaConsulta(
            QStringLiteral("Q_TagsNFeFatura"),
            SqlParte({"nFat_Y03", "vOrig_Y04", "vDesc_Y05", "vLiq_Y06"}, QStringLiteral("VELDA_NFE.V_NFE_FATURA_TX2"),
                     QStringLiteral("ID_NOTA_FISCAL"), QStringLiteral("ID_NOTA_FISCAL = :id_nota")));
        Q_TagsNFeFatura->ParamByName(QStringLiteral("id_nota"))->SetAsFloat(id);
        Q_TagsNFeFatura->Open();
        // Instalments are written only when the bill itself exists. Bill and instalments use the
        // same kind of block, the bill first and then one block per instalment.
        if (!Q_TagsNFeFatura->IsEmpty()) {
            linhas << QStringLiteral("INCLUIRCOBRANCA");
            adicionaCamposTX2(*Q_TagsNFeFatura, linhas);
            linhas << QStringLiteral("SALVARCOBRANCA");
            // The instalment number is counted from the rows that sort at or before the current
            // one by title, due date and value, so the third becomes "003". Rows without a
            // positive value are left out of both the count and the list, which keeps the numbers
            // without gaps.
            auto Q_TagsNFeDuplicatas = NovaConsulta(
                QStringLiteral("Q_TagsNFeDuplicatas"),
                QStringLiteral(
                    "SELECT LPAD(TO_CHAR((SELECT COUNT(*) FROM VELDA_NFE.V_NFE_DUPLICATA_TX2 D2 "
                    "WHERE D2.ID_NOTA_FISCAL = D.ID_NOTA_FISCAL AND D2.VALOR > 0 AND "
                    "(NVL(D2.NUMERO_TITULO, 0) < NVL(D.NUMERO_TITULO, 0) OR (NVL(D2.NUMERO_TITULO, 0) = NVL(D.NUMERO_TITULO, 0) "
                    "AND (D2.DATA_VENCIMENTO < D.DATA_VENCIMENTO OR (D2.DATA_VENCIMENTO = D.DATA_VENCIMENTO "
                    "AND D2.VALOR <= D.VALOR)))))), 3, '0') \"nDup_Y08\", "
                    "TO_CHAR(D.DATA_VENCIMENTO, 'YYYY-MM-DD') \"dVenc_Y09\", TO_CHAR(D.VALOR, 'FM999999999990.00') \"vDup_Y10\", "
                    "D.ID_NOTA_FISCAL \"chave\" -- Chave - Não gera tag - Sempre deixar na ultima coluna\n"
                    "FROM VELDA_NFE.V_NFE_DUPLICATA_TX2 D WHERE D.ID_NOTA_FISCAL = :id_nota AND D.VALOR > 0 "
                    "ORDER BY D.NUMERO_TITULO, D.DATA_VENCIMENTO, D.VALOR"));
            Q_TagsNFeDuplicatas->ParamByName(QStringLiteral("id_nota"))->SetAsFloat(id);
            Q_TagsNFeDuplicatas->Open();
            for (; !Q_TagsNFeDuplicatas->Eof(); Q_TagsNFeDuplicatas->Next()) {
                linhas << QStringLiteral("INCLUIRCOBRANCA");
                adicionaCamposTX2(*Q_TagsNFeDuplicatas, linhas);
                linhas << QStringLiteral("SALVARCOBRANCA");
            }
        }

        auto Q_TagsNFeExportacao = NovaConsulta(
            QStringLiteral("Q_TagsNFeExportacao"),
            SqlParte({"UFEmbarq_ZA02", "UFSaidaPais_ZA02", "xLocEmbarq_ZA03", "xLocExporta_ZA03"},
                     QStringLiteral("VELDA_NFE.V_NFE_EXPORTACAO_TX2"), QStringLiteral("ID_NOTA_FISCAL"),
                     QStringLiteral("ID_NOTA_FISCAL = :id_nota")));
        Q_TagsNFeExportacao->ParamByName(QStringLiteral("id_nota"))->SetAsFloat(id);
        Q_TagsNFeExportacao->Open();
        // The export fields belong to the note itself and are written without a part of their own.
        if (!Q_TagsNFeExportacao->IsEmpty()) adicionaCamposTX2(*Q_TagsNFeExportacao, linhas);

        auto Q_ObsCont = NovaConsulta(
            QStringLiteral("Q_ObsCont"),
            SqlParte({"xCampo_Z05", "xTexto_Z06"}, QStringLiteral("VELDA_NFE.V_NFE_OBSCONT_TX2"),
                     QStringLiteral("ID_NOTA_FISCAL"), QStringLiteral("ID_NOTA_FISCAL = :id_nota"), QStringLiteral("ORDEM")));
        Q_ObsCont->ParamByName(QStringLiteral("id_nota"))->SetAsFloat(id);
        Q_ObsCont->Open();
        // Takes the first row by ORDEM, as there is no loop here, and writes it straight among the
        // note's own fields.
        if (!Q_ObsCont->IsEmpty()) adicionaCamposTX2(*Q_ObsCont, linhas);

        incluirParteAutXML(linhas, id);
    }
    Q_TagsNFe->Close();

    // The items come before the payment, which in turn needs the header's lines: it looks for the
    // intermediary indicator among them and may remove it.
    montarItensTX2NFe(linhas, id);
    GerarPagamentoTX2NFe(linhas, id);
    // The e-mail lines have to stand inside the block, before the SALVAR that closes the note.
    incluirEmailTX2NFe(nfe);
    linhas << QStringLiteral("SALVAR");
    gravaArquivoTX2(nfe);
}

// Writes one INCLUIRITEM to SALVARITEM block per item: its own fields, then import declaration,
// presumed credit, export and fuel-origin parts. The optional parts are looked up by the item's id
// and add nothing when there is no row.
void TF_eDoc::montarItensTX2NFe(QStringList& linhas, double id_nota) {
    const QString modelo = modeloEfdNota(id_nota);
    auto Q_TagsNFeItem = NovaConsulta(QStringLiteral("Q_TagsNFeItem"), SqlTagsNFeItem());
    Q_TagsNFeItem->ParamByName(QStringLiteral("id_nota_fiscal"))->SetAsFloat(id_nota);
    Q_TagsNFeItem->ParamByName(QStringLiteral("MODELO_DOC"))->SetAsString(modelo);
    Q_TagsNFeItem->ParamByName(QStringLiteral("AMBIENTE"))->SetAsString(letraAmbiente());
    Q_TagsNFeItem->ParamByName(QStringLiteral("EMPRESA"))->SetAsFloat(empresaNotaFiscal(id_nota));
    // The sale by box is a setting of the installation, turned into 1 or 0 for the condition
    // inside the item statement.
    Q_TagsNFeItem->ParamByName(QStringLiteral("UNIDADE_CAIXA"))
        ->SetAsInteger(LeConfiguracaoInstalacaoLigada("CORVANA_EDOC_UNIDADE_COMERCIAL_CAIXA", QStringLiteral("EDoc"),
                                                      QStringLiteral("UnidadeComercialCaixa"))
                           ? 1
                           : 0);
    Q_TagsNFeItem->Open();
    for (; !Q_TagsNFeItem->Eof(); Q_TagsNFeItem->Next()) {
        // Read from the last column, which is not written to the batch but links the item to its
        // parts.
        const double item = Q_TagsNFeItem->FieldByName(QStringLiteral("id_item_nota"))->AsFloat();
        linhas << QStringLiteral("INCLUIRITEM");
        // The item's lines are gathered apart so that LinhasNosGruposDoItem receives just this
        // item's fields and not the note's lines so far.
        QStringList doItem;
        adicionaCamposTX2(*Q_TagsNFeItem, doItem);
        linhas << LinhasNosGruposDoItem(doItem);

        auto Q_TagsNFeItemDI = NovaConsulta(
            QStringLiteral("Q_TagsNFeItemDI"),
            SqlParte({"nDI_I19", "dDI_I20", "xLocDesemb_I21", "UFDesemb_I22", "ufTerceiro_I23e", "dDesemb_I23",
                      "tpViaTransp_I23a", "vAFRMM_I23b", "tpIntermedio_I23c", "cnpj_I23d", "CPF_I23d1", "cExportador_I24"},
                     QStringLiteral("VELDA_NFE.V_NFE_ITEM_DI_TX2"), QStringLiteral("ID_ITEM_NOTA"),
                     QStringLiteral("ID_ITEM_NOTA = :id_item_nota")));
        Q_TagsNFeItemDI->ParamByName(QStringLiteral("id_item_nota"))->SetAsFloat(item);
        Q_TagsNFeItemDI->Open();
        // The additions are nested: their ADI parts are opened and closed between INCLUIRPARTE=DI
        // and SALVARPARTE=DI. Closing the DI part earlier would leave them without the declaration
        // they belong to.
        if (!Q_TagsNFeItemDI->IsEmpty()) {
            linhas << QStringLiteral("INCLUIRPARTE=DI");
            adicionaCamposTX2(*Q_TagsNFeItemDI, linhas);
            auto Q_TagsNFeItemDIAdicoes = NovaConsulta(
                QStringLiteral("Q_TagsNFeItemDIAdicoes"),
                SqlParte({"nAdicao_I26", "nSeqAdic_I27", "cFabricante_I28", "vDescDI_I29", "nDraw_I29a"},
                         QStringLiteral("VELDA_NFE.V_NFE_ITEM_ADICAO_TX2"), QStringLiteral("ID_ITEM_NOTA"),
                         QStringLiteral("ID_ITEM_NOTA = :id_item_nota"), QStringLiteral("NADICAO_I26, NSEQADIC_I27")));
            Q_TagsNFeItemDIAdicoes->ParamByName(QStringLiteral("id_item_nota"))->SetAsFloat(item);
            Q_TagsNFeItemDIAdicoes->Open();
            for (; !Q_TagsNFeItemDIAdicoes->Eof(); Q_TagsNFeItemDIAdicoes->Next()) {
                linhas << QStringLiteral("INCLUIRPARTE=ADI");
                adicionaCamposTX2(*Q_TagsNFeItemDIAdicoes, linhas);
                linhas << QStringLiteral("SALVARPARTE=ADI");
            }
            linhas << QStringLiteral("SALVARPARTE=DI");
        }

        auto Q_Cred = NovaConsulta(
            QStringLiteral("Q_TagsNFeItemCredPresumido"),
            SqlParte({"cCredPresumido_I05h", "pCredPresumido_I05i", "vCredPresumido_I05j"},
                     QStringLiteral("VELDA_NFE.V_NFE_ITEM_CRED_PRESUMIDO_TX2"), QStringLiteral("ID_ITEM_NOTA"),
                     QStringLiteral("ID_ITEM_NOTA = :id_item_nota")));
        Q_Cred->ParamByName(QStringLiteral("id_item_nota"))->SetAsFloat(item);
        Q_Cred->Open();
        // The part takes the query's first row, so an item has at most one presumed-credit part.
        if (!Q_Cred->IsEmpty()) {
            linhas << QStringLiteral("INCLUIRPARTE=I05G");
            adicionaCamposTX2(*Q_Cred, linhas);
            linhas << QStringLiteral("SALVARPARTE=I05G");
        }

        incluiParteExportacaoItem(linhas, item);
        incluirParteExportacao(linhas, item);
        incluirParteOrigemCombustivel(linhas, item);
        linhas << QStringLiteral("SALVARITEM");
    }
}

// Stops the send of an incoming note whose category lacks what a later cancellation needs. Types
// other than 0, including the -1 for an unknown type, pass without a check.
void TF_eDoc::validarCategoriaNotaEntrada(int tpNF, double id_nota) {
    if (tpNF != 0) return;
    exibirLog(QStringLiteral("Validando Categoria da Nota de Entrada"), ui::clBlack);
    // The NF-e of an incoming note has origin 'ES' and the entry note as its SEQUENCIAL_NOTA.
    data::Query Q(&Data_Base());
    // The query looks for the fault, so a returned row means refusal: the category does not update
    // stock on entry and has no movement type for the reversal. A null stock setting counts as 'S'
    // and passes.
    Q.SQL().Add(QStringLiteral(
        "SELECT C.SEQUENCIAL_CATEGORIA_NOTA_ENT, C.DESCRICAO FROM VELDA_NFE.NOTA_FISCAL N "
        "JOIN VELDA_MAT.NOTA_ENTRADA E ON E.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA "
        "JOIN VELDA_MAT.CATEGORIA_NOTA_ENTRADA C ON C.SEQUENCIAL_CATEGORIA_NOTA_ENT = E.SEQUENCIAL_CATEGORIA_NOTA_ENT "
        "WHERE N.ID_NOTA_FISCAL = :ID AND N.ORIGEM = 'ES' AND NVL(C.ATUALIZA_ESTOQUE_ENTRADA, 'S') = 'N' "
        "AND C.TIPO_MOVIMENTACAO_CANCELAMENTO IS NULL"));
    Q.ParamByName(QStringLiteral("ID"))->SetAsFloat(id_nota);
    Q.Open();
    if (!Q.IsEmpty())
        throw rtl::Exception(QStringLiteral("Atenção! Operação não permitida! É necessário parametrizar o Tipo de "
                                            "Movimentação de Estorno(Saída) na Categoria da Nota!\r\nCategoria de Entrada: ") +
                             Q.FieldByName(QStringLiteral("SEQUENCIAL_CATEGORIA_NOTA_ENT"))->AsString() + QLatin1Char('-') +
                             Q.FieldByName(QStringLiteral("DESCRICAO"))->AsString());
    exibirLog(QStringLiteral("Categoria da Nota de Entrada Validada!!"), ui::clBlack);
}

// Lists the parties allowed to download the XML, one AUTXML part each. A 14-digit document fills
// the CNPJ column and a shorter one the CPF column. The other is null and gives no line, so each
// part names one of them.
void TF_eDoc::incluirParteAutXML(QStringList& linhas, double id_nota) {
    auto Q = NovaConsulta(QStringLiteral("Q_TagsNFeAutorizaXML"),
                          QStringLiteral("SELECT CASE WHEN LENGTH(E.CPF_CNPJ) = 14 THEN E.CPF_CNPJ END \"CNPJ_GA02\", "
                                         "CASE WHEN LENGTH(E.CPF_CNPJ) < 14 THEN E.CPF_CNPJ END \"CPF_GA03\", "
                                         "A.ID_ENTIDADE \"chave\" -- Chave - Não gera tag - Sempre deixar na ultima coluna\n"
                                         "FROM VELDA_NFE.NOTA_FISCAL_AUTORIZA_XML A JOIN VELDA_VEN.ENTIDADE E "
                                         "ON E.ID_ENTIDADE = A.ID_ENTIDADE WHERE A.ID_NOTA_FISCAL = :id_nota "
                                         "ORDER BY A.ID_ENTIDADE"));
    Q->ParamByName(QStringLiteral("id_nota"))->SetAsFloat(id_nota);
    Q->Open();
    for (; !Q->Eof(); Q->Next()) {
        linhas << QStringLiteral("INCLUIRPARTE=AUTXML");
        adicionaCamposTX2(*Q, linhas);
        linhas << QStringLiteral("SALVARPARTE=AUTXML");
    }
}

void TF_eDoc::incluirParteExportacao(QStringList& linhas, double id_item) {
    // Indirect export by container: the item's quantity shared equally, each share cut to four decimals,
    // the rest on the first row.
    auto Q_DetExportIndireta = NovaConsulta(
        QStringLiteral("Q_DetExportIndireta"),
        QStringLiteral(
            "SELECT LPAD(SUBSTR(X.NUMERO_RE, 1, 12), 12, '0') \"nRE_I53\", X.CHAVE_ACESSO_NFE \"chNFe_I54\", "
            "TO_CHAR(TRUNC(X.QUANTIDADE_ITEM / C.QTDE, 4) + CASE WHEN X.ORDEM = C.PRIMEIRA THEN "
            "X.QUANTIDADE_ITEM - TRUNC(X.QUANTIDADE_ITEM / C.QTDE, 4) * C.QTDE ELSE 0 END, 'FM99999999990.0000') "
            "\"qExport_I55\", X.ID_ITEM_NOTA \"chave\" -- Chave - Não gera tag - Sempre deixar na ultima coluna\n"
            "FROM VELDA_NFE.V_NFE_ITEM_EXPORT_INDIRETA X JOIN (SELECT ID_ITEM_NOTA, COUNT(*) QTDE, MIN(ORDEM) PRIMEIRA "
            "FROM VELDA_NFE.V_NFE_ITEM_EXPORT_INDIRETA GROUP BY ID_ITEM_NOTA) C ON C.ID_ITEM_NOTA = X.ID_ITEM_NOTA "
            "WHERE X.ID_ITEM_NOTA = :id_item_nota ORDER BY X.ORDEM"));
    // The quantity is split without losing the rest: 10 over three rows gives 3.3333 for each,
    // 9.9999 together, and the missing 0.0001 makes the first row 3.3334.
    Q_DetExportIndireta->ParamByName(QStringLiteral("id_item_nota"))->SetAsFloat(id_item);
    Q_DetExportIndireta->Open();
    // Returns an invalid value when the item is not found and a null one when it has no drawback
    // number. Both callers test for the two cases.
    auto drawback = [id_item]() {
        data::Query Q(&Data_Base());
        Q.SQL().Add(QStringLiteral("SELECT NUMERO_DRAWNBACK FROM VELDA_NFE.V_NFE_ITEM_TX2 WHERE ID_ITEM_NOTA = :id_item_nota"));
        Q.ParamByName(QStringLiteral("id_item_nota"))->SetAsFloat(id_item);
        Q.Open();
        return Q.IsEmpty() ? QVariant() : Q.FieldByName(QStringLiteral("NUMERO_DRAWNBACK"))->Value();
    };
    // Each row opens its own detExport part with the ExportInd part inside it; the drawback
    // number, when there is one, belongs to the outer part.
    if (!Q_DetExportIndireta->IsEmpty()) {
        for (; !Q_DetExportIndireta->Eof(); Q_DetExportIndireta->Next()) {
            linhas << QStringLiteral("INCLUIRPARTE=detExport");
            const QVariant numero = drawback();
            if (numero.isValid() && !numero.isNull()) linhas << QStringLiteral("nDraw_I51=") + numero.toString();
            linhas << QStringLiteral("INCLUIRPARTE=ExportInd");
            adicionaCamposTX2(*Q_DetExportIndireta, linhas);
            linhas << QStringLiteral("SALVARPARTE=ExportInd") << QStringLiteral("SALVARPARTE=detExport");
        }
        // Leaves here because the drawback number has already gone out with each row; going on
        // would add one more part for it.
        return;
    }
    // Without indirect-export rows the part is written only to carry the drawback number, and an
    // item without one gets no part.
    const QVariant numero = drawback();
    if (numero.isValid() && !numero.isNull())
        linhas << QStringLiteral("INCLUIRPARTE=detExport") << QStringLiteral("nDraw_I51=") + numero.toString()
               << QStringLiteral("SALVARPARTE=detExport");
}

// Writes one LA18 part per origin of the item's fuel, with the share as a percentage of four
// decimals. A null export indicator is sent as 0.
void TF_eDoc::incluirParteOrigemCombustivel(QStringList& linhas, double id_item) {
    auto Q = NovaConsulta(QStringLiteral("Q_TagsNFeItemIndicadorOrigemCombustivel"),
                          QStringLiteral("SELECT TO_CHAR(NVL(INDICADOR_EXPORTACAO, 0)) \"indImport_LA19\", "
                                         "CODIGO_UF_SEFAZ \"cUFOrig_LA20\", TO_CHAR(PERCENTUAL_ORIGEM_UF, 'FM9990.0000') "
                                         "\"pOrig_LA21\", ID_ITEM_NOTA \"id_item_nota\" "
                                         "-- Chave - Não gera tag - Sempre deixar na ultima coluna\n"
                                         "FROM VELDA_NFE.V_NFE_ITEM_ORIGEM_COMB_TX2 WHERE ID_ITEM_NOTA = :id_item_nota"));
    Q->ParamByName(QStringLiteral("id_item_nota"))->SetAsFloat(id_item);
    Q->Open();
    for (; !Q->Eof(); Q->Next()) {
        linhas << QStringLiteral("INCLUIRPARTE=LA18");
        adicionaCamposTX2(*Q, linhas);
        linhas << QStringLiteral("SALVARPARTE=LA18");
    }
}

// The limits are part of the range: 920 and 969 pass, 919 and 970 are refused. The flag lets a
// caller pass any issuer and leaves companies unchecked.
void TF_eDoc::validarSeriePessoaFisica(int serie, bool pessoaFisica) {
    if (pessoaFisica && (serie < 920 || serie > 969))
        throw rtl::Exception(QStringLiteral("Atenção! Série ") + QString::number(serie) +
                             QStringLiteral(" não permitida para emitente Pessoa Física. Para este tipo de emitente "
                                            "utilize série entre 920 e 969"));
}

// ---------------------------------------------------------------- TX2 payment and intermediary parts

namespace {

// The code is the word's position in the table plus one, in two digits, so the sixth word gives
// "06" and the last "27". The order of the table is therefore data: inserting a word in the middle
// would change the codes after it. The whole name must match; an unknown one gives "99".
QString CodigoBandeira(const QString& bandeira) {
    static const char* const palavras[] = {
        "VISA",     "MASTERCARD", "AMERICAN EXPRESS", "SOROCRED", "DINERS CLUB", "ELO",      "HIPERCARD",
        "AURA",     "CABAL",      "ALELO",            "BANES CARD", "CALCARD",   "CREDZ",    "DISCOVER",
        "GOODCARD", "GREENCARD",  "HIPER",            "JCB",      "MAIS",        "MAXVAN",   "POLICARD",
        "REDECOMPRAS", "SODEXO",  "VALECARD",         "VEROCHEQUE", "VR",        "TICKET"};
    const QString b = bandeira.trimmed().toUpper();
    for (int i = 0; i < int(std::size(palavras)); ++i)
        if (b == QLatin1String(palavras[i])) return QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0'));
    return QStringLiteral("99");
}

// "1" when the batch holds an indIntermed_b25c line of value 1.
QString ChaveIntermediador(const QStringList& linhas) {
    // The indicator is looked for in the lines already written, not in the database, because the
    // header statement has already applied the rules about when it is sent.
    for (const QString& l : linhas) {
        const qsizetype igual = l.indexOf(QLatin1Char('='));
        if (igual > 0 && l.left(igual).compare(QLatin1String("indIntermed_b25c"), Qt::CaseInsensitive) == 0) {
            bool ok = false;
            // The text must be a whole number equal to 1; a blank or other text leaves the result
            // at "0".
            if (l.mid(igual + 1).trimmed().toInt(&ok) == 1 && ok) return QStringLiteral("1");
        }
    }
    return QStringLiteral("0");
}

void RemoveIntermediador(QStringList& linhas) {
    // Compares the part before the first "=", whatever the value, so the line goes even when the
    // indicator is 0.
    linhas.removeIf([](const QString& l) {
        return l.section(QLatin1Char('='), 0, 0).compare(QLatin1String("indIntermed_b25c"), Qt::CaseInsensitive) == 0;
    });
}

// The in-memory counterpart of the SQL built by Vigente, with the same lower bound: a date up to
// the start of 2021 counts as no date at all. This one compares with the time of day as well,
// while the SQL compares with today's date.
bool EmVigencia(const QDateTime& vigencia, const QDateTime& agora) {
    return vigencia > QDateTime(QDate(2021, 1, 1), QTime(0, 0)) && agora >= vigencia;
}

// RelogioLocal, when set, replaces the station's clock, so the comparisons with an effective date
// follow it.
QDateTime AgoraEstacao() {
    return RelogioLocal ? RelogioLocal() : rtl::Now();
}

}  // namespace

namespace {

QDateTime VigenciaNotaTecnica(data::Database& banco, const QString& nota, const QString& modelo, const QString& ambiente,
                              double versao, double empresa) {
    // The connection is a parameter so that the same query serves the NF-e on the main session and
    // the coupon on its own one.
    data::Query Q(&banco);
    Q.SQL().Add(QStringLiteral("SELECT VELDA_PDV.DATAVIGENCIANOTATECNICA(:NOTA, :EMPRESA, :MODELO, :VERSAO, :AMBIENTE) "
                               "DATA FROM DUAL"));
    Q.ParamByName(QStringLiteral("NOTA"))->SetAsString(nota);
    Q.ParamByName(QStringLiteral("EMPRESA"))->SetAsFloat(empresa);
    Q.ParamByName(QStringLiteral("MODELO"))->SetAsString(modelo);
    Q.ParamByName(QStringLiteral("VERSAO"))->SetAsFloat(versao);
    // Accepts a full environment name as well as its letter; the database function receives one
    // capital letter.
    Q.ParamByName(QStringLiteral("AMBIENTE"))->SetAsString(ambiente.left(1).toUpper());
    Q.Open();
    return Q.FieldByName(QStringLiteral("DATA"))->AsDateTime();
}

}  // namespace

QDateTime TF_eDoc::DataVigenciaNotaTecnica(const QString& nota, const QString& modelo, const QString& ambiente,
                                           double versao, double empresa) {
    return VigenciaNotaTecnica(Data_Base(), nota, modelo, ambiente, versao, empresa);
}

// Through the coupon's connection (the point of sale's, once its parameters are loaded for it).
QDateTime TF_eDoc::DataVigenciaNotaTecnicaPDV(const QString& nota, const QString& modelo, const QString& ambiente,
                                              double versao, double empresa) {
    return VigenciaNotaTecnica(BancoCupom(), nota, modelo, ambiente, versao, empresa);
}


namespace {

// The brand code of a coupon's card: the upper-cased text must contain the word, in the table's order,
// except that ALELO is tried before ELO (which it contains): the table's order coded every ALELO sale "06".
QString CasoBandeiraCupom(const QString& texto) {
    // A "%" inside a word is the wildcard of LIKE, so anything may stand between the two halves.
    // The first match decides, so a word that contains another has to come earlier: the one coded
    // "07" contains the one coded "17" and must stay ahead of it.
    static const std::pair<const char*, const char*> palavras[] = {
        {"VISA", "01"},       {"MASTERCARD", "02"}, {"AMERICAN%EXPRESS", "03"}, {"SOROCRED", "04"},
        {"DINERS%CLUB", "05"}, {"ALELO", "10"},      {"ELO", "06"},              {"HIPERCARD", "07"},
        {"AURA", "08"},       {"CABAL", "09"},      {"BANES CARD", "11"},       {"CALCARD", "12"},
        {"CREDZ", "13"},      {"DISCOVER", "14"},   {"GOODCARD", "15"},         {"GREENCARD", "16"},
        {"HIPER", "17"},      {"JCB", "18"},        {"MAIS", "19"},             {"MAXVAN", "20"},
        {"POLICARD", "21"},   {"REDECOMPRAS", "22"}, {"SODEXO", "23"},          {"VALECARD", "24"},
        {"VEROCHEQUE", "25"}, {"VR", "26"},         {"TICKET", "27"}};
    QString caso = QStringLiteral("CASE");
    // The pattern puts a "%" on both sides of the word. The replacements are made in one pass, so
    // a "%" inside a word is not taken for a placeholder.
    for (const auto& [palavra, codigo] : palavras)
        caso += QStringLiteral(" WHEN UPPER(%1) LIKE '%%2%' THEN '%3'")
                    .arg(texto, QString::fromLatin1(palavra), QString::fromLatin1(codigo));
    return caso + QStringLiteral(" ELSE '99' END");
}

}  // namespace

// The point-of-sale session comes with the coupon steps; until then the coupon's tables are read on the
// screen's session.
void TF_eDoc::GerarPagamentoTX2NFCe(QStringList& linhas, double id_cupom) {
    // Taken before anything is removed from the lines, as it is the value that the payment and
    // intermediary queries bind.
    QString chave = ChaveIntermediador(linhas);
    // The starting values stand when the coupon is not found: company 0 and model 65, the consumer
    // coupon's.
    double empresa = 0;
    QString modelo = QStringLiteral("65"), cnpjIntermediador, perfilIntermediador, versaoNFCe;
    {
        data::Query Q(&BancoCupom());
        Q.SQL().Add(QStringLiteral(
            "SELECT C.CODIGO_EMPRESA, NVL(M.CODIGO, '65') MODELO, K.CNPJ_INTERMEDIADOR, K.IDENTIFICACAO_PERFIL, "
            "P.VERSAO_XML_NFCE FROM VELDA_PDV.CUPOM C LEFT JOIN VELDA_PDV.MODELO_DOCUMENTO_EFD M "
            "ON M.ID_MODELO_DOCUMENTO_EFD = C.ID_MODELO_DOCUMENTO_EFD LEFT JOIN VELDA_PDV.CATEGORIA_PEDIDO K "
            "ON K.SEQUENCIAL_CATEGORIA_PEDIDO = C.SEQUENCIAL_CATEGORIA_PEDIDO LEFT JOIN VELDA_PDV.PARAMETROS P "
            "ON P.CODIGO_EMPRESA = C.CODIGO_EMPRESA WHERE C.ID_CUPOM = :ID"));
        Q.ParamByName(QStringLiteral("ID"))->SetAsFloat(id_cupom);
        Q.Open();
        if (!Q.IsEmpty()) {
            empresa = Q.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat();
            modelo = Q.FieldByName(QStringLiteral("MODELO"))->AsString();
            cnpjIntermediador = Q.FieldByName(QStringLiteral("CNPJ_INTERMEDIADOR"))->AsString();
            perfilIntermediador = Q.FieldByName(QStringLiteral("IDENTIFICACAO_PERFIL"))->AsString();
            versaoNFCe = Q.FieldByName(QStringLiteral("VERSAO_XML_NFCE"))->AsString();
        }
    }
    const QString ambiente = letraAmbiente();
    const QDateTime vigencia = DataVigenciaNotaTecnicaPDV(QStringLiteral("2020.006"), modelo, ambiente, 1, empresa);
    const QDateTime hoje = AgoraEstacao();
    // This test reads the lines again, so it has to come before the removal below. Until the
    // technical note is in force, the intermediary disappears from both the flag and the batch.
    if (!EmVigencia(vigencia, hoje) && ChaveIntermediador(linhas) == QLatin1String("1")) chave = QStringLiteral("0");
    if (!EmVigencia(vigencia, hoje)) RemoveIntermediador(linhas);

    const QString versao3 = QStringLiteral("SUBSTR(NVL(:VERSAO_NFCE, ' '), 1, 1) = '3'");
    // Two versions of the same technical note are tested apart: 1.2 allows the description of
    // payment "99", and 1.1 allows the CNPJ of the payment institution.
    const QString vig120 = Vigente(QStringLiteral("2020.006"), QStringLiteral("1.2"), QStringLiteral(":EMPRESA"),
                                   QStringLiteral(":MODELO"));
    const QString vig110 = Vigente(QStringLiteral("2020.006"), QStringLiteral("1.1"), QStringLiteral(":EMPRESA"),
                                   QStringLiteral(":MODELO"));
    // Finds the document of the card's institution: first through the card operator's own entity,
    // otherwise through an operator of the same network whose description contains the acquirer's
    // name.
    const QString parte = QStringLiteral(
        "NVL((SELECT E.CPF_CNPJ FROM VELDA_PDV.ENTIDADE E WHERE E.ID_ENTIDADE = O.ID_ENTIDADE), "
        "(SELECT E.CPF_CNPJ FROM VELDA_PDV.ENTIDADE E WHERE E.ID_ENTIDADE = (SELECT MAX(O2.ID_ENTIDADE) FROM "
        "VELDA_PDV.CARTAO_OPERADORA O2 WHERE O2.ID_REDE = R.ID_REDE AND UPPER(O2.DESCRICAO) LIKE '%' || "
        "UPPER(R.NOME_ADQUIRENTE) || '%')))");
    // A receipt without an origin counts as 'M', entered by hand.
    const QString tef = QStringLiteral("NVL(R.ORIGEM, 'M') = 'T'");
    const QString cartao = QStringLiteral("(") + tef + QStringLiteral(" OR F.TIPO_PAGAMENTO = 3)");
    const QString bandeira = CasoBandeiraCupom(QStringLiteral("NVL(O.DESCRICAO, R.NOME_ADQUIRENTE)"));
    data::Query Q_Pagamento(&BancoCupom(), QStringLiteral("Q_PagamentoCupom"));
    // Cash carries the change: a receipt of 45.00 with 5.00 of change is sent as paid 50.00 and
    // change 5.00, except in layout 3, which has no change tag. An electronic card receipt counts
    // when it has a 'CRT' operation and no 'CNC' one, so cancelled card payments stay out.
    // Electronic receipts are listed first, then the manual ones by id.
    Q_Pagamento.SQL().Add(
        QStringLiteral("SELECT F.CODIGO_FORMA_PGTO_SEFAZ \"tPag_YA02\", CASE WHEN ") + vig120 +
        QStringLiteral(" AND F.CODIGO_FORMA_PGTO_SEFAZ = '99' THEN NVL(C.DESC_MEIO_PAGAMENTO_SEFAZ, "
                       "F.DESC_MEIO_PAGAMENTO_SEFAZ) END \"xPag_YA02a\", CASE WHEN ") +
        versao3 +
        QStringLiteral(" THEN TO_CHAR(R.VALOR, 'FM999999999990.00') WHEN F.CODIGO_FORMA_PGTO_SEFAZ = '01' THEN "
                       "TO_CHAR(R.VALOR + NVL(C.VALOR_TROCO, 0), 'FM999999999990.00') ELSE TO_CHAR(R.VALOR, "
                       "'FM999999999990.00') END \"vPag_YA03\", CASE WHEN ") +
        tef +
        QStringLiteral(" THEN '1' WHEN F.CODIGO_FORMA_PGTO_SEFAZ IN ('03', '04') THEN '2' END \"tpIntegra_YA04a\", "
                       "CASE WHEN ") +
        vig110 + QStringLiteral(" AND (") + tef +
        QStringLiteral(" OR F.TIPO_PAGAMENTO = 3 OR :ENVIOU_B25C = '1') THEN CASE WHEN :ENVIOU_B25C = '1' THEN "
                       ":CNPJ_INTERMEDIADOR ELSE ") +
        parte + QStringLiteral(" END END \"CNPJ_YA05\", CASE WHEN ") + cartao + QStringLiteral(" THEN ") + bandeira +
        QStringLiteral(" END \"tBand_YA06\", CASE WHEN ") + cartao +
        QStringLiteral(" THEN R.PROTOCOLO_AUTORIZACAO END \"cAut_YA07\", CASE WHEN ") + versao3 +
        QStringLiteral(" THEN NULL WHEN F.CODIGO_FORMA_PGTO_SEFAZ = '01' THEN TO_CHAR(NVL(C.VALOR_TROCO, 0), "
                       "'FM999999999990.00') END \"vTroco_YA09\", R.ID_CUPOM_RECEBIMENTO \"chave\" "
                       "-- Chave - Não gera tag - Sempre deixar na ultima coluna\n"
                       "FROM VELDA_PDV.CUPOM_RECEBIMENTO R JOIN VELDA_PDV.CUPOM C ON C.ID_CUPOM = R.ID_CUPOM "
                       "JOIN VELDA_PDV.FORMA_PAGAMENTO F ON F.ID_FORMA_PAGAMENTO = R.ID_FORMA_PAGAMENTO "
                       "LEFT JOIN VELDA_PDV.CARTAO_OPERADORA O ON O.ID_CARTAO_OPERADORA = R.ID_CARTAO_OPERADORA "
                       "WHERE R.ID_CUPOM = :ID_CUPOM AND ((") +
        tef +
        QStringLiteral(" AND EXISTS (SELECT 1 FROM VELDA_PDV.TEF_OPERACAO T WHERE T.ID_CUPOM_RECEBIMENTO = "
                       "R.ID_CUPOM_RECEBIMENTO AND T.TIPO = 'CRT') AND NOT EXISTS (SELECT 1 FROM VELDA_PDV.TEF_OPERACAO T "
                       "WHERE T.ID_CUPOM_RECEBIMENTO = R.ID_CUPOM_RECEBIMENTO AND T.TIPO = 'CNC')) OR NVL(R.ORIGEM, 'M') = "
                       "'M') ORDER BY CASE WHEN ") +
        tef + QStringLiteral(" THEN 0 ELSE 1 END, R.ID_CUPOM_RECEBIMENTO"));
    Q_Pagamento.ParamByName(QStringLiteral("ID_CUPOM"))->SetAsFloat(id_cupom);
    Q_Pagamento.ParamByName(QStringLiteral("VERSAO_NFCE"))->SetAsString(versaoNFCe);
    Q_Pagamento.ParamByName(QStringLiteral("ENVIOU_B25C"))->SetAsString(chave);
    Q_Pagamento.ParamByName(QStringLiteral("CNPJ_INTERMEDIADOR"))->SetAsString(cnpjIntermediador);
    Q_Pagamento.ParamByName(QStringLiteral("EMPRESA"))->SetAsFloat(empresa);
    Q_Pagamento.ParamByName(QStringLiteral("MODELO"))->SetAsString(modelo);
    Q_Pagamento.ParamByName(QStringLiteral("AMBIENTE"))->SetAsString(ambiente);
    Q_Pagamento.Open();
    // Looks at the first payment in the query's order; with no payments the code is 0 and the
    // check passes.
    const int codigo = Q_Pagamento.IsEmpty() ? 0 : Q_Pagamento.FieldByName(QStringLiteral("tPag_YA02"))->AsString().toInt();
    // Stops before any payment line is written. The message has been shown by then, so the abort
    // needs no text of its own.
    if (codigo >= 16 && codigo <= 19 && hoje < vigencia) {
        exibirLog(QStringLiteral("Atenção! Os Códigos de Meio de Pagamento (16, 17, 18 e 19) só estarão válidos a partir "
                                 "do dia ") +
                      rtl::DateTimeToStr(vigencia) + QStringLiteral(" para o ambiente de ") + lblAmbiente->Caption() +
                      QLatin1Char('.'),
                  ui::clRed);
        rtl::Abort();
    }
    // Reads nothing but DUAL: it turns the values already in memory into tagged columns, so that
    // adicionaCamposTX2 can write them like any other row. The constant 0 stands in the key's
    // place as the last column.
    data::Query Q_Intermediador(&Data_Base(), QStringLiteral("Q_IntermediadorCupom"));
    Q_Intermediador.SQL().Add(QStringLiteral(
        "SELECT CASE WHEN :ENVIOU_B25C = '1' THEN :CNPJ_INTERMEDIADOR END \"CNPJ_YB02\", "
        "CASE WHEN :ENVIOU_B25C = '1' THEN :PERFIL END \"idCadIntTran_YB03\", 0 \"chave\" "
        "-- Chave - Não gera tag - Sempre deixar na ultima coluna\nFROM DUAL"));
    Q_Intermediador.ParamByName(QStringLiteral("ENVIOU_B25C"))->SetAsString(chave);
    Q_Intermediador.ParamByName(QStringLiteral("CNPJ_INTERMEDIADOR"))->SetAsString(cnpjIntermediador);
    Q_Intermediador.ParamByName(QStringLiteral("PERFIL"))->SetAsString(perfilIntermediador);
    Q_Intermediador.Open();
    for (Q_Pagamento.First(); !Q_Pagamento.Eof(); Q_Pagamento.Next()) {
        linhas << QStringLiteral("INCLUIRPARTE=YA");
        adicionaCamposTX2(Q_Pagamento, linhas);
        linhas << QStringLiteral("SALVARPARTE=YA");
    }
    // The intermediary part follows the payments and needs the flag, which the steps above may
    // have set to "0".
    if (chave == QLatin1String("1") && !Q_Intermediador.IsEmpty()) {
        linhas << QStringLiteral("INCLUIRPARTE=YB");
        adicionaCamposTX2(Q_Intermediador, linhas);
        linhas << QStringLiteral("SALVARPARTE=YB");
    }
}

// Writes the payment of an NF-e by one of two routes. A note whose order was paid by card at
// checkout takes its data from the card transaction; another note gets one payment derived from
// its own payment code, purpose and billing kind.
void TF_eDoc::GerarPagamentoTX2NFe(QStringList& linhas, double id_nota) {
    QString chave = ChaveIntermediador(linhas);
    const QString ambiente = letraAmbiente();
    const double empresa = empresaNotaFiscal(id_nota);
    const QString modelo = modeloEfdNota(id_nota);
    QString cnpjIntermediador, perfilIntermediador, versaoXml;
    int tipoDocumento = 0;
    {
        data::Query Q(&Data_Base());
        Q.SQL().Add(QStringLiteral("SELECT C.CNPJ_INTERMEDIADOR, C.IDENTIFICACAO_PERFIL, N.TIPO_DOCUMENTO, P.VERSAO_XML "
                                   "FROM VELDA_NFE.NOTA_FISCAL N LEFT JOIN VELDA_VEN.CATEGORIA_PEDIDO C "
                                   "ON C.SEQUENCIAL_CATEGORIA_PEDIDO = N.CATEGORIA LEFT JOIN VELDA_NFE.PARAMETROS P "
                                   "ON P.CODIGO_EMPRESA = N.CODIGO_EMPRESA WHERE N.ID_NOTA_FISCAL = :ID"));
        Q.ParamByName(QStringLiteral("ID"))->SetAsFloat(id_nota);
        Q.Open();
        cnpjIntermediador = Q.FieldByName(QStringLiteral("CNPJ_INTERMEDIADOR"))->AsString();
        perfilIntermediador = Q.FieldByName(QStringLiteral("IDENTIFICACAO_PERFIL"))->AsString();
        tipoDocumento = Q.FieldByName(QStringLiteral("TIPO_DOCUMENTO"))->AsInteger();
        versaoXml = Q.FieldByName(QStringLiteral("VERSAO_XML"))->AsString();
    }
    const QDateTime vigencia = DataVigenciaNotaTecnica(QStringLiteral("2020.006"), modelo, ambiente, 1, empresa);
    const QDateTime hoje = AgoraEstacao();
    // The lambda is called on the spot: vig is the SQL condition for version 1.2, not a function.
    const QString vig = [&](const char* nota, const char* versao) {
        return Vigente(QString::fromLatin1(nota), QString::fromLatin1(versao), QStringLiteral(":EMPRESA"),
                       QStringLiteral(":MODELO"));
    }("2020.006", "1.2");
    const QString vig110 = Vigente(QStringLiteral("2020.006"), QStringLiteral("1.1"), QStringLiteral(":EMPRESA"),
                                   QStringLiteral(":MODELO"));
    // Captures chave by reference, so a query sees its value at the moment it is opened. That
    // matters because the flag may be set to "0" between the card query and the general one.
    auto abre = [&](data::Query& Q) {
        Q.ParamByName(QStringLiteral("ID_NOTA"))->SetAsFloat(id_nota);
        Q.ParamByName(QStringLiteral("ENVIOU_B25C"))->SetAsString(chave);
        Q.ParamByName(QStringLiteral("CNPJ_INTERMEDIADOR"))->SetAsString(cnpjIntermediador);
        Q.ParamByName(QStringLiteral("EMPRESA"))->SetAsFloat(empresa);
        Q.ParamByName(QStringLiteral("MODELO"))->SetAsString(modelo);
        Q.ParamByName(QStringLiteral("AMBIENTE"))->SetAsString(ambiente);
        Q.Open();
    };
    // A first payment of codes 16 to 19 before the note is in force stops the send, the note back in typing.
    auto verificaMeioPagamento = [&](data::Query& Q) {
        const int codigo = Q.IsEmpty() ? 0 : Q.FieldByName(QStringLiteral("TPAG_YA02"))->AsString().toInt();
        if (codigo >= 16 && codigo <= 19 && hoje < vigencia) {
            exibirLog(QStringLiteral("Atenção! Os Códigos de Meio de Pagamento (16, 17, 18 e 19) só estarão válidos a "
                                     "partir do dia ") +
                          rtl::DateTimeToStr(vigencia) +
                          QStringLiteral(" para o ambiente de ") + lblAmbiente->Caption() + QLatin1Char('.'),
                      ui::clRed);
            // The situation has to be written before the abort, since nothing after it runs. A
            // payment code that is not yet valid can then be corrected and the note sent again
            // without a resolve.
            setarSituacaoNFeDigitacao(id_nota);
            rtl::Abort();
        }
    };
    auto escreveYA = [&](data::Query& Q) {
        for (Q.First(); !Q.Eof(); Q.Next()) {
            linhas << QStringLiteral("INCLUIRPARTE=YA");
            adicionaCamposTX2(Q, linhas);
            linhas << QStringLiteral("SALVARPARTE=YA");
        }
    };
    data::Query Q_Intermediador(&Data_Base(), QStringLiteral("Q_IntermediadorNFe"));
    Q_Intermediador.SQL().Add(QStringLiteral(
        "SELECT CASE WHEN :ENVIOU_B25C = '1' THEN :CNPJ_INTERMEDIADOR END \"CNPJ_YB02\", "
        "CASE WHEN :ENVIOU_B25C = '1' THEN :PERFIL END \"idCadIntTran_YB03\", 0 \"chave\" "
        "-- Chave - Não gera tag - Sempre deixar na ultima coluna\nFROM DUAL"));
    // The intermediary is written for outgoing notes with the flag at "1". The query is reopened
    // so that it uses the flag's current value.
    auto escreveYB = [&]() {
        Q_Intermediador.Close();
        Q_Intermediador.ParamByName(QStringLiteral("ENVIOU_B25C"))->SetAsString(chave);
        Q_Intermediador.ParamByName(QStringLiteral("CNPJ_INTERMEDIADOR"))->SetAsString(cnpjIntermediador);
        Q_Intermediador.ParamByName(QStringLiteral("PERFIL"))->SetAsString(perfilIntermediador);
        Q_Intermediador.Open();
        if (chave == QLatin1String("1") && tipoDocumento == 1 && !Q_Intermediador.IsEmpty()) {
            linhas << QStringLiteral("INCLUIRPARTE=YB");
            adicionaCamposTX2(Q_Intermediador, linhas);
            linhas << QStringLiteral("SALVARPARTE=YB");
        }
    };

    data::Query Q_Cartao(&Data_Base(), QStringLiteral("Q_PagamentoCheckoutNFe"));
    // The inner joins decide the route: a row exists only when the note has an order, the order is
    // billed by card ('CT'), an accrediting company matches its integration and there is a card
    // transaction. Of several transactions the latest id counts, so a retry replaces the earlier
    // attempt. Without a stored payment code '03' is used.
    Q_Cartao.SQL().Add(
        QStringLiteral("SELECT NVL(N.FORMA_PGTO_SEFAZ, '03') \"TPAG_YA02\", "
                       "CASE WHEN ") + vig + QStringLiteral(" AND NVL(N.FORMA_PGTO_SEFAZ, '03') = '99' THEN "
                       "N.DESC_MEIO_PAGAMENTO_SEFAZ END \"xPag_YA02a\", "
                       "TO_CHAR(N.VALOR_TOTAL, 'FM999999999990.00') \"VPAG_YA03\", "
                       "CASE WHEN N.TIPO_DOCUMENTO = 0 THEN NULL ELSE '1' END \"TPINTEGRA_YA04A\", "
                       "CASE WHEN ") + vig110 + QStringLiteral(" THEN CASE WHEN N.TIPO_DOCUMENTO = 1 THEN CASE WHEN "
                       ":ENVIOU_B25C = '1' THEN :CNPJ_INTERMEDIADOR ELSE CR.CNPJ END END ELSE CR.CNPJ END \"CNPJ_YA05\", "
                       "CASE UPPER(TRIM(H.BANDEIRA)) ") + [] {
            // The list of codes is generated through CodigoBandeira, so this statement and that
            // table cannot drift apart.
            QString casos;
            for (const char* p : {"VISA", "MASTERCARD", "AMERICAN EXPRESS", "SOROCRED", "DINERS CLUB", "ELO",
                                  "HIPERCARD", "AURA", "CABAL", "ALELO", "BANES CARD", "CALCARD", "CREDZ", "DISCOVER",
                                  "GOODCARD", "GREENCARD", "HIPER", "JCB", "MAIS", "MAXVAN", "POLICARD", "REDECOMPRAS",
                                  "SODEXO", "VALECARD", "VEROCHEQUE", "VR", "TICKET"})
                casos += QStringLiteral("WHEN '%1' THEN '%2' ").arg(QString::fromLatin1(p), CodigoBandeira(QString::fromLatin1(p)));
            return casos;
        }() + QStringLiteral("ELSE '99' END \"TBAND_YA06\", H.CODIGO_AUTORIZACAO \"CAUT_YA07\", '0.00' \"VTROCO_YA09\", "
                       "N.ID_NOTA_FISCAL \"chave\" -- Chave - Não gera tag - Sempre deixar na ultima coluna\n"
                       "FROM VELDA_NFE.NOTA_FISCAL N JOIN VELDA_MAT.NOTA_SAIDA S ON S.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL "
                       "JOIN VELDA_VEN.PEDIDO PE ON PE.SEQUENCIAL_PEDIDO = S.SEQUENCIAL_PEDIDO "
                       "JOIN VELDA_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = PE.ID_ESPECIE_COBRANCA AND EC.TIPO = 'CT' "
                       "JOIN VELDA_FIN.CREDENCIADORA_CARTAO CR ON CR.TIPO_INTEGRACAO_API = EC.TIPO_INTEGRACAO_API "
                       "JOIN VELDA_VEN.HISTORICO_TRANSACAO_CARTAO H ON H.SEQUENCIAL_PEDIDO = PE.SEQUENCIAL_PEDIDO "
                       "AND H.ID_HISTORICO_TRANSACAO_CARTAO = (SELECT MAX(H2.ID_HISTORICO_TRANSACAO_CARTAO) "
                       "FROM VELDA_VEN.HISTORICO_TRANSACAO_CARTAO H2 WHERE H2.SEQUENCIAL_PEDIDO = PE.SEQUENCIAL_PEDIDO) "
                       "WHERE N.ID_NOTA_FISCAL = :ID_NOTA"));
    abre(Q_Cartao);
    if (!Q_Cartao.IsEmpty()) {
        verificaMeioPagamento(Q_Cartao);
        escreveYA(Q_Cartao);
        if (hoje >= vigencia) escreveYB();
        // The card payment covers the note's whole amount; going on would write a second payment
        // for it.
        return;
    }

    // From here the intermediary is dropped while the technical note is not in force, from the
    // lines as well as from the flag.
    if (!EmVigencia(vigencia, hoje)) {
        RemoveIntermediador(linhas);
        chave = QStringLiteral("0");
    }
    // Layout 3 gets no payment part on this route. The removal above has already been done, since
    // it applies to that version too.
    if (versaoXml.startsWith(QLatin1Char('3'))) return;
    data::Query Q_Pagamento(&Data_Base(), QStringLiteral("Q_PagamentoNFe"));
    // A note of ordinary purpose uses its own code. An outgoing one without it takes the code from
    // the order's billing kind: AV 01, CH 02, CA 05, CO 15, others 99. Notes of another purpose
    // default to 90, no payment.
    const QString tpag = QStringLiteral(
        "CASE WHEN NVL(N.FINALIDADE_EMISSAO, 1) = 1 THEN CASE WHEN N.TIPO_DOCUMENTO = 0 THEN NVL(N.FORMA_PGTO_SEFAZ, '99') "
        "ELSE NVL(N.FORMA_PGTO_SEFAZ, NVL((SELECT MAX(CASE EC.TIPO WHEN 'AV' THEN '01' WHEN 'CH' THEN '02' WHEN 'CA' "
        "THEN '05' WHEN 'CO' THEN '15' ELSE '99' END) FROM VELDA_MAT.NOTA_SAIDA S JOIN VELDA_VEN.PEDIDO PE "
        "ON PE.SEQUENCIAL_PEDIDO = S.SEQUENCIAL_PEDIDO JOIN VELDA_FIN.ESPECIE_COBRANCA EC "
        "ON EC.ID_ESPECIE_COBRANCA = PE.ID_ESPECIE_COBRANCA WHERE S.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL), '99')) END "
        "ELSE NVL(N.FORMA_PGTO_SEFAZ, '90') END");
    // Code 90 goes with an amount of 0.00, and so do notes whose purpose is not the ordinary one,
    // whatever their code. The card integration tag is filled for codes 03 and 04 or when there is
    // an intermediary, and left out on incoming notes.
    Q_Pagamento.SQL().Add(
        QStringLiteral("SELECT ") + tpag + QStringLiteral(" \"TPAG_YA02\", CASE WHEN ") + vig +
        QStringLiteral(" THEN N.DESC_MEIO_PAGAMENTO_SEFAZ END \"XPAG_YA02A\", CASE WHEN ") + tpag +
        QStringLiteral(" = '90' THEN '0.00' WHEN NVL(N.FINALIDADE_EMISSAO, 1) = 1 THEN "
                       "TO_CHAR(N.VALOR_TOTAL, 'FM999999999990.00') ELSE '0.00' END \"VPAG_YA03\", "
                       "CASE WHEN N.TIPO_DOCUMENTO = 0 THEN NULL WHEN N.FORMA_PGTO_SEFAZ IN ('03', '04') OR :ENVIOU_B25C = '1' "
                       "THEN '1' END \"TPINTEGRA_YA04a\", CASE WHEN ") +
        vig110 +
        QStringLiteral(" AND N.TIPO_DOCUMENTO = 1 AND :ENVIOU_B25C = '1' THEN :CNPJ_INTERMEDIADOR END \"CNPJ_YA05\", "
                       "N.ID_NOTA_FISCAL \"chave\" -- Chave - Não gera tag - Sempre deixar na ultima coluna\n"
                       "FROM VELDA_NFE.NOTA_FISCAL N WHERE N.ID_NOTA_FISCAL = :ID_NOTA"));
    abre(Q_Pagamento);
    // Run before writing, so a code that is not yet valid leaves no half-written payment in the
    // lines.
    verificaMeioPagamento(Q_Pagamento);
    escreveYA(Q_Pagamento);
    escreveYB();
}

// ---------------------------------------------------------------- e-mail lines of a batch

TF_eDoc::EmailsDestinatarios TF_eDoc::buscaEmailsDestinatarios(double id_nota) {
    // Collects the billing addresses of the recipient ('D') and of the carrier ('T') in one pass,
    // as two comma-separated lists. With no address at all the lists and the number stay empty.
    EmailsDestinatarios r;
    data::Query Q(&Data_Base());
    Q.SQL().Add(QStringLiteral(
        "SELECT 'D' TIPO, E.EMAIL, N.NUMERO_DOCUMENTO FROM VELDA_NFE.NOTA_FISCAL N "
        "JOIN VELDA_VEN.ENTIDADE_EMAIL E ON E.ID_ENTIDADE = N.ID_ENTIDADE_DEST AND E.TIPO_MAIL = 'FA' "
        "WHERE N.ID_NOTA_FISCAL = :id_nota "
        "UNION ALL "
        "SELECT 'T' TIPO, E.EMAIL, N.NUMERO_DOCUMENTO FROM VELDA_NFE.NOTA_FISCAL N "
        "JOIN VELDA_VEN.TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA = N.SEQUENCIAL_TRANSPORTADORA "
        "JOIN VELDA_VEN.ENTIDADE_EMAIL E ON E.ID_ENTIDADE = T.ID_ENTIDADE AND E.TIPO_MAIL = 'FA' "
        "WHERE N.ID_NOTA_FISCAL = :id_nota"));
    Q.ParamByName(QStringLiteral("id_nota"))->SetAsFloat(id_nota);
    Q.Open();
    for (; !Q.Eof(); Q.Next()) {
        // A reference to whichever list the row belongs to, so the two lines below serve both.
        QString& lista = Q.FieldByName(QStringLiteral("TIPO"))->AsString() == QLatin1String("D") ? r.destinatario
                                                                                               : r.transportadora;
        // The comma is added before the second and later addresses, so a list neither starts nor
        // ends with one.
        if (!lista.trimmed().isEmpty()) lista += QLatin1Char(',');
        lista += Q.FieldByName(QStringLiteral("EMAIL"))->AsString();
        r.numero = Q.FieldByName(QStringLiteral("NUMERO_DOCUMENTO"))->AsString();
    }
    return r;
}

namespace {

// The batch's e-mail lines: the recipient's addresses, the carrier's as blind copy (or as the recipients
// when the note's recipient has none), then subject, text and the attachment flag when given.
void IncluiEmailsTX2(QStringList& linhas, const QString& destinatario, const QString& transportadora,
                     const QString& assunto, const QString& texto, bool anexaPDF) {
    const QString dest = destinatario.trimmed(), transp = transportadora.trimmed();
    if (!dest.isEmpty() && !transp.isEmpty())
        linhas << QStringLiteral("EmailDestinatario=") + destinatario << QStringLiteral("EmailCCo=") + transportadora;
    else if (!dest.isEmpty())
        linhas << QStringLiteral("EmailDestinatario=") + destinatario;
    else if (!transp.isEmpty())
        linhas << QStringLiteral("EmailDestinatario=") + transportadora;
    else
        return;
    // Reached only when some address was written, so a batch has no subject and text without a
    // recipient.
    linhas << QStringLiteral("Assunto=") + assunto << QStringLiteral("Texto=") + texto;
    if (anexaPDF) linhas << QStringLiteral("AnexaPDF=1");
}

}  // namespace

// The note is authorised after this text is written, so the lines tell the manager in advance to
// whom it should send the XML and the PDF.
void TF_eDoc::incluirEmailTX2NFe(TNFe& nfe) {
    const EmailsDestinatarios e = buscaEmailsDestinatarios(nfe.id_nota);
    IncluiEmailsTX2(nfe.NFe, e.destinatario, e.transportadora, QStringLiteral("NOTA FISCAL ELETRÔNICA : ") + e.numero,
                    QStringLiteral("Segue em anexo o XML e o PDF da Nota Fiscal Eletrônica "), true);
}

// The service invoice separates addresses with ";" where the NF-e uses ",", and it does not ask
// for the PDF to be attached.
void TF_eDoc::incluirEmailTX2NFSe(TNFe& nfe) {
    EmailsDestinatarios e = buscaEmailsDestinatarios(nfe.id_nota);
    e.destinatario.replace(QLatin1Char(','), QLatin1Char(';'));
    e.transportadora.replace(QLatin1Char(','), QLatin1Char(';'));
    IncluiEmailsTX2(nfe.NFe, e.destinatario, e.transportadora,
                    QStringLiteral("NOTA FISCAL DE SERVICO ELETRONICA : ") + e.numero,
                    QStringLiteral("Segue em anexo o XML e o PDF da Nota Fiscal de Serviço Eletrônica "), false);
}

// ---------------------------------------------------------------- send

void TF_eDoc::btnEnviaClick(ui::Component&) {
    // Checked before the buttons are locked. A date that is not open aborts here, and nothing has
    // been changed yet.
    if (vParametroDataFaturamento == 1) VerificarDataFaturamentoRomaneio();
    if (FSemControle) {
        ui::MessageDlg(QStringLiteral("Atenção! \"Não poder ser efetuado o Envio do Documento Fiscal\"! Processo sem Controle."),
                       ui::mtWarning, {ui::mbOK});
        return;
    }
    // Its destructor gives the buttons back on every way out of the method, exceptions included.
    // It is created before the buttons are disabled, so there is no moment in which a failure
    // could leave them locked.
    struct Destrava {
        TF_eDoc* tela;
        ~Destrava() { tela->habilitarBotoes(true, true); }
    } destrava{this};
    habilitarBotoes(false, false);
    enviarFacade();
    // The carrier's e-mail and the expedition files belong to the loading-list tab and run after
    // the send, on the selection read again at that point.
    if (tabVisivel(TabSheetRomaneio)) {
        data::Query* selecao = selecionarNFe();
        EnviarEmailTransportadora(*selecao);
        enviarArquivoExpedicao(*selecao);
    }
}

// Checks each note of the loading list that is in normal emission against the billing date chosen
// on the main screen. The first one that fails aborts.
void TF_eDoc::VerificarDataFaturamentoRomaneio() {
    if (vParametroDataFaturamento != 1 || !Q_Romaneio.Active()) return;
    // The walk moves the grid's cursor, so the row is remembered and restored. When a check
    // aborts, the restore is not reached and the cursor stays on the note that was refused.
    const data::TBookmark marca = Q_Romaneio.GetBookmark();
    for (Q_Romaneio.First(); !Q_Romaneio.Eof(); Q_Romaneio.Next()) {
        if (Q_Romaneio.FieldByName(QStringLiteral("FORMA_EMISSAO"))->AsInteger() != 1) continue;
        verificarControleDataFaturamento(vDataFaturamento,
                                         Q_Romaneio.FieldByName(QStringLiteral("DATA_SAIDA_ENTRADA"))->AsString(),
                                         vCodigoEmpresa);
    }
    if (Q_Romaneio.BookmarkValid(marca)) Q_Romaneio.GotoBookmark(marca);
}

// Passes when the billing date is open and the note's leaving date is the same day. Each refusal
// shows its reason and aborts, so the tests below it can count on the earlier ones having passed.
void TF_eDoc::verificarControleDataFaturamento(const QString& dataFaturamento, const QString& dataSaida, int empresa) {
    data::Query Q(&Data_Base());
    Q.SQL().Add(QStringLiteral("SELECT SITUACAO FROM VELDA_FIS.CONTROLE_DATA_FATURAMENTO WHERE CODIGO_EMPRESA = :EMPRESA "
                               "AND TRUNC(DATA_FATURAMENTO) = TRUNC(TO_DATE(:DATA, 'DD/MM/YYYY'))"));
    Q.ParamByName(QStringLiteral("EMPRESA"))->SetAsInteger(empresa);
    // Ten characters keep the date of a "DD/MM/YYYY HH:MM" text, which is the shape the statement
    // reads.
    Q.ParamByName(QStringLiteral("DATA"))->SetAsString(dataFaturamento.left(10));
    Q.Open();
    auto recusa = [](const QString& texto) {
        ui::MessageDlg(texto, ui::mtError, {ui::mbOK});
        rtl::Abort();
    };
    const QString situacao = Q.IsEmpty() ? QString() : Q.FieldByName(QStringLiteral("SITUACAO"))->AsString();
    // A date without a control row counts as not opened, the same as situation "P".
    if (situacao.isEmpty() || situacao == QLatin1String("P"))
        recusa(QStringLiteral("Operação não permitida! A Data de Faturamento escolhida não foi aberta! "));
    if (situacao == QLatin1String("F"))
        recusa(QStringLiteral("Operação não permitida! A Data de Faturamento escolhida está Fechada! "));
    const QDate saida = rtl::StrToDateTimeDef(dataSaida, QDateTime()).date();
    const QDate faturamento = rtl::StrToDateTimeDef(dataFaturamento, QDateTime()).date();
    const QString textoSaida = saida.isValid() ? rtl::DateToStr(saida) : dataSaida;
    const QString textoFaturamento = faturamento.isValid() ? rtl::DateToStr(faturamento) : dataFaturamento;
    // A leaving date that cannot be read becomes an invalid QDate, which sorts before valid dates,
    // so it is refused here; the message then shows the original text.
    if (saida < faturamento)
        recusa(QStringLiteral("Operação não permitida! A nota selecionada não pertence a mesma data de faturamento "
                              "escolhida na tela principal! (Data Saída Nota: ") +
               textoSaida + QStringLiteral(" Data de Faturamento: ") + textoFaturamento + QStringLiteral(")"));
    if (saida > faturamento)
        recusa(QStringLiteral("A Data Movimento ") + textoSaida + QStringLiteral(" maior que a Data do Faturamento ") +
               textoFaturamento);
}

// Fixes on the note the mode that the screen shows now. enviarLoteNFe calls it just for notes
// still in form 1, so a note already in contingency keeps its form.
void TF_eDoc::aplicaFormaEmissaoNFe(TNFe& nfe) {
    const TFormaEmissao forma = retornaFormaEmissao();
    nfe.descricaoFormaEmissao = forma.descricao;
    setarFormaEmissaoNFe(nfe.id_nota, forma.codigo, retornaMotivoContingencia());
}

// Checks a selection before a send ('E') or a resolve ('R'). It shows a message for each problem
// found rather than stopping at the first, except for too many notes, which returns at once.
bool TF_eDoc::validaSelecaoNFe(const QString& operacao) {
    bool resultado = true;
    if (!Q_NFeSelecionada.Active() || Q_NFeSelecionada.IsEmpty()) {
        ui::MessageDlg(QStringLiteral("Atenção! Selecione uma nota para prosseguir! "), ui::mtWarning, {ui::mbOK});
        resultado = false;
    }
    if (Q_NFeSelecionada.Active() && Q_NFeSelecionada.RecordCount() > 50 && operacao == QLatin1String("E")) {
        ui::MessageDlg(QStringLiteral("Atenção! Envio não permitido, selecione no máximo 50 NFe´s"), ui::mtWarning,
                       {ui::mbOK});
        return false;
    }
    // Reads the situations from the database and not from the grid, which may be out of date. The
    // ids come from VELDA.CLAUSULA_IN under key 1, so the selection must have been written there
    // before this call.
    data::Query Q(&Data_Base());
    Q.SQL().Add(QStringLiteral("SELECT NUMERO_DOCUMENTO FROM VELDA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL IN "
                               "(SELECT NUMERO FROM VELDA.CLAUSULA_IN WHERE CHAVE = 1) AND "
                               "((:operacao = 'E' AND NVL(SITUACAO, ' ') <> 'D') OR (:operacao = 'R' AND NVL(SITUACAO, ' ') <> 'P'))"));
    Q.ParamByName(QStringLiteral("operacao"))->SetAsString(operacao);
    Q.Open();
    if (!Q.IsEmpty()) {
        ui::MessageDlg(operacao == QLatin1String("E")
                           ? QStringLiteral("Atenção! Somente é permitido enviar NFe em Digitação!\rUtilize o botão "
                                            "resolver caso tenha NFe em Processamento.")
                           : QStringLiteral("Atenção! Somente é permitido resolver NFe em Processamento!\rUtilize o botão "
                                            "enviar caso tenha NFe em Digitação."),
                       ui::mtWarning, {ui::mbOK});
        resultado = false;
    }
    // A contingency send needs a reason, because aplicaFormaEmissaoNFe stores it with the note.
    if (operacao == QLatin1String("E") && retornaFormaEmissao().codigo != 1 &&
        retornaMotivoContingencia().trimmed().isEmpty()) {
        ui::MessageDlg(QStringLiteral("Atenção! Informe o motivo da Contingência para prosseguir! "), ui::mtWarning,
                       {ui::mbOK});
        resultado = false;
    }
    return resultado;
}

// Runs a whole send: checks, payment steps of the loading list, the batch, and then the
// follow-ups. An error is logged here and not raised, and both handlers reselect the documents, so
// the grid shows what was really stored.
void TF_eDoc::enviarNFeDriver(data::Query& selecao) {
    if (!validaSelecaoNFe(QStringLiteral("E"))) return;
    try {
        RichProgresso->Clear();
        const bool romaneio = tabVisivel(TabSheetRomaneio);
        // The pre-authorisations come before the batch, so that a refused payment stops the send
        // before a note reaches the tax authority.
        if (romaneio) {
            validarPreAutorizacaoSupplierPay(selecao);
            verificarPreAutorizacaoCartao(selecao);
        }
        enviarLoteNFe(selecao);
        // Billing, payment slips and card capture come after the batch, once the answers have been
        // written to the notes.
        if (romaneio) {
            enviarFaturamentoSupplierPay(selecao);
            solicitarBoletosSupplierPay(selecao);
            capturarVendasCartao(selecao);
        }
        exibirLog(QString(), ui::clBlack);
        gerenciaBoletosAutorizados(selecao);
        // The pallet voucher must never stop the send.
        try {
            if (selecao.Active() && !selecao.IsEmpty())
                imprimirValePallet(selecao.FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsFloat());
        } catch (...) {
        }
        // The selection is read again so that the integrations below find the new situations and
        // not those from before the send.
        reselecionarDocumentos(selecao);
        if (utilizaSistemaMonitoramento) enviarViagemMonitoramento();
        if (utilizaIntegracaoSafeTrace) enviarSafeTrace();
        data::Query Q(&Data_Base(), QStringLiteral("Q_ValidaMonitoramentoInegracao"));
        Q.SQL().Add(QStringLiteral("SELECT NVL(UTILIZA_MONITORAMENTO_VIAGEM, 0) UTILIZA_MONITORAMENTO_VIAGEM, "
                                   "LAYOUT_INTEGRACAO FROM VELDA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :codigo_empresa"));
        // Takes the company of the current document when there is an open grid for it, otherwise
        // the active one. The tracking starts when that company uses it and its layout is "T" or
        // "A".
        data::Query* documentos = consultaAtiva();
        Q.ParamByName(QStringLiteral("codigo_empresa"))
            ->SetAsFloat(documentos ? documentos->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat() : empresaAtiva());
        Q.Open();
        const QString layout = Q.FieldByName(QStringLiteral("LAYOUT_INTEGRACAO"))->AsString();
        if (!Q.IsEmpty() && Q.FieldByName(QStringLiteral("UTILIZA_MONITORAMENTO_VIAGEM"))->AsInteger() == 1 &&
            (layout == QLatin1String("T") || layout == QLatin1String("A")))
            iniciarMonitoramentoViagem();
    } catch (const rtl::EAbort&) {
        // An abort comes from a step that has already told the user why, so nothing is logged.
        reselecionarDocumentos(selecao);
    } catch (const std::exception& e) {
        reselecionarDocumentos(selecao);
        exibirLog(QString(), ui::clRed);
        exibirLog(QString::fromUtf8(e.what()), ui::clRed);
    }
}

// Sends the selected notes as one batch and applies each answer to its note. It returns the last
// answer matched, or an untouched result when none was.
TRetornoManager TF_eDoc::enviarLoteNFe(data::Query& selecao) {
    TRetornoManager retorno;
    {
        // The numbers are already in the installation's notes and inside their keys, so the send
        // is refused when the manager's configuration says that it numbers by itself.
        const QString config = requisitaManager(QStringLiteral("/ManagerAPIWeb/nfe/modo?GetConfig=1"));
        for (const QString& linha : config.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")))) {
            const qsizetype igual = linha.indexOf(QLatin1Char('='));
            if (igual > 0 && linha.left(igual).trimmed().compare(QLatin1String("NumeroAutomatico"), Qt::CaseInsensitive) == 0 &&
                linha.mid(igual + 1).trimmed() == QLatin1String("1"))
                throw rtl::Exception(QStringLiteral("Atenção! Operação não permitida!\r\n    O ducumento NF-e está com "
                                                    "numeração\r\n      automática ativa no ManagerEdoc."));
        }
    }
    // On the purchase-order tab the incoming note has to be sent before its return. A selection
    // holding both types is refused before any note changes its situation.
    if (tabVisivel(TabSheetOrdemCompra)) {
        bool saida = false, entrada = false;
        for (selecao.First(); !selecao.Eof(); selecao.Next()) {
            const int tipo = selecao.FieldByName(QStringLiteral("TIPO_DOCUMENTO"))->AsInteger();
            saida = saida || tipo == 1;
            entrada = entrada || tipo == 0;
        }
        if (saida && entrada) {
            ui::MessageDlg(QStringLiteral("Por favor, selecione e envie primeiro a Nota de Entrada e depois a Nota de "
                                          "Devolução!"),
                           ui::mtError, {ui::mbOK});
            return retorno;
        }
    }
    exibirLog(QStringLiteral("Montando lote de envio NFe..."), ui::clBlack);
    QStringList lote;
    const double numeroLote = iniciarLoteTX2(lote);
    lote << QStringLiteral("Formato=tx2");
    for (selecao.First(); !selecao.Eof(); selecao.Next()) {
        TNFe nfe;
        nfe.id_nota = selecao.FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsInteger();
        // Only a note still in normal form takes the mode of the screen.
        if (selecao.FieldByName(QStringLiteral("FORMA_EMISSAO"))->AsInteger() == 1) aplicaFormaEmissaoNFe(nfe);
        // Committed for each note before its lines are built. If a later note of the batch raises,
        // the earlier ones are in processing too although nothing was posted, and they return
        // through the resolve button.
        setarSituacaoNFeProcessamento(nfe.id_nota);
        validarRegraTransportadora(nfe.id_nota);
        // Has to run before the answers are read: they are matched by the key in the selection, so
        // the selection must hold the key as it is now stored.
        atualizarNumeroNotaGrade(selecao);
        montarTX2NFe(nfe);
        lote << nfe.NFe;
        exibirLog(QStringLiteral("NFe ") + selecao.FieldByName(QStringLiteral("NUMERO_DOCUMENTO"))->AsString() +
                      QStringLiteral(" adicionado ao lote."),
                  ui::clBlack);
    }
    exibirLog(QStringLiteral("Enviando Lote...aguardando retorno da SEFAZ"), ui::clBlack);
    // The batch goes in one post. A failure or an error reply raises here, so the answers are not
    // asked for.
    validaException(enviaFormularioManager(QStringLiteral("/ManagerAPIWeb/nfe/envia"),
                                           {{QStringLiteral("arquivo"), lote.join(QStringLiteral("\r\n"))}}));
    exibirLog(QStringLiteral("Processando retorno..."), ui::clBlack);
    // Asks for the results of this batch by its number. The field list puts the key second, which
    // the loop below relies on, and ends with the recipient's XML, which spares gravarXmlNFe a
    // request per note.
    const QString resposta = requisitaManager(
        QStringLiteral("/ManagerAPIWeb/nfe/consulta?Campos=nprotenvio,chave,cstat,xmotivo,situacao,envemail,email,"
                       "dtCancelamento,dtAutorizacao,nnf,serie,nprotcanc,xmldestinatario&Visao=TspdNFe&Filtro=lote=") +
        QString::number(qint64(numeroLote)));
    const QString modo = retornaFormaEmissao().descricao;
    for (const QString& linha : resposta.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")), Qt::SkipEmptyParts)) {
        // The key is the line's second field, counted with the configured delimiter.
        const QStringList campos = delimitador.isEmpty() ? QStringList{linha} : linha.split(delimitador);
        const QString chave = campos.size() > 1 ? campos.at(1) : QString();
        if (chave.isEmpty()) continue;
        // Finds the note that owns the key. An answer whose key is not in the selection keeps id 0
        // and is skipped, so it cannot be written to a wrong note.
        double id = 0;
        for (selecao.First(); !selecao.Eof(); selecao.Next())
            if (selecao.FieldByName(QStringLiteral("CHAVE_ACESSO"))->AsString() == chave) {
                id = selecao.FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsFloat();
                break;
            }
        if (id == 0) continue;
        TRetornoManager r;
        interpretarRetornoManager(id, chave, false, modo, linha, r);
        // The true marks the answer as part of a batch, which allows the one resend of an EPEC
        // note.
        atualizarSituacaoNFe(r, true);
        exibirRetornoDocumento(r, QStringLiteral("NFe"));
        retorno = r;
    }
    return retorno;
}

// Sends one note in a batch of its own past the manager's current mode. atualizarSituacaoNFe calls
// it for a note taken under EPEC, after discarding the first copy, and by then the note's lines
// are built anew.
TRetornoManager TF_eDoc::enviarNFeIgnorandoModo(double id, const QString& chave) {
    exibirLog(QStringLiteral("Envio NFe..."), ui::clBlack);
    QStringList lote;
    const double numeroLote = iniciarLoteTX2(lote);
    lote << QStringLiteral("Formato=tx2");
    setarSituacaoNFeProcessamento(id);
    TNFe nfe;
    nfe.id_nota = int(id);
    montarTX2NFe(nfe);
    // Added after the note's SALVAR, so it belongs to the batch and not to the note.
    lote << nfe.NFe << QStringLiteral("ignorarmodo=true");
    exibirLog(QStringLiteral("Enviando NFe...aguardando retorno da SEFAZ"), ui::clBlack);
    validaException(enviaFormularioManager(QStringLiteral("/ManagerAPIWeb/nfe/envia"),
                                           {{QStringLiteral("arquivo"), lote.join(QStringLiteral("\r\n"))}}));
    exibirLog(QStringLiteral("Processando retorno..."), ui::clBlack);
    const QString resposta = requisitaManager(
        QStringLiteral("/ManagerAPIWeb/nfe/consulta?Campos=nprotenvio,chave,cstat,xmotivo,situacao,envemail,email,"
                       "dtCancelamento,dtAutorizacao,nnf,serie,nprotcanc,xmldestinatario&Visao=TspdNFe&Filtro=lote=") +
        QString::number(qint64(numeroLote)));
    // The batch holds one note, so the first line of the answer is its result.
    const QString linha = resposta.split(QRegularExpression(QStringLiteral("\r\n|\n|\r"))).value(0);
    TRetornoManager r;
    interpretarRetornoManager(id, chave, false, retornaFormaEmissao().descricao, linha, r);
    // False keeps the write-back from starting another resend if the answer is again in processing
    // under EPEC.
    atualizarSituacaoNFe(r, false);
    exibirRetornoDocumento(r, QStringLiteral("NFe"));
    return r;
}

// Copies number, series and key from the database into the selection and, when it is another
// editable dataset, into the visible grid. The name speaks of the number alone, but the key is
// what enviarLoteNFe needs afterwards.
void TF_eDoc::atualizarNumeroNotaGrade(data::Dataset& selecao) {
    const double id = selecao.FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsFloat();
    data::Query Q(&Data_Base());
    Q.SQL().Add(QStringLiteral("SELECT NUMERO_DOCUMENTO, SERIE, CHAVE_ACESSO FROM VELDA_NFE.NOTA_FISCAL "
                               "WHERE ID_NOTA_FISCAL = :ID"));
    Q.ParamByName(QStringLiteral("ID"))->SetAsFloat(id);
    Q.Open();
    if (Q.IsEmpty()) return;
    auto copia = [&Q](data::Dataset& d) {
        d.Edit();
        for (const char* c : {"NUMERO_DOCUMENTO", "SERIE", "CHAVE_ACESSO"})
            d.FieldByName(QString::fromLatin1(c))->SetValue(Q.FieldByName(QString::fromLatin1(c))->Value());
        d.Post();
    };
    data::Query* grade = consultaAtiva();
    // The one note's grid (a note's own e-Doc) is read only: it is read again after the send.
    if (grade && grade != &selecao && grade->Active() && grade->CanModify()) {
        // The row is looked up by id and the cursor put back, so the user's position in the grid
        // does not move with the batch.
        const data::TBookmark marca = grade->GetBookmark();
        if (grade->Locate(QStringLiteral("ID_NOTA_FISCAL"), id)) copia(*grade);
        if (grade->BookmarkValid(marca)) grade->GotoBookmark(marca);
    }
    copia(selecao);
    // Lets the screen repaint between notes. Waiting user events run here as well, which is one
    // reason why the buttons are disabled during a send.
    ui::Application::Instance().ProcessMessages();
}

// ---------------------------------------------------------------- resolve

void TF_eDoc::btnResolveClick(ui::Component&) {
    // The same order as in btnEnviaClick: date check, control check, guard, buttons locked, and
    // only then the work.
    if (vParametroDataFaturamento == 1) VerificarDataFaturamentoRomaneio();
    if (FSemControle) {
        ui::MessageDlg(QStringLiteral("Atenção! \"Não poder ser efetuado o Evento de Resolver\"! Processo sem Controle."),
                       ui::mtWarning, {ui::mbOK});
        return;
    }
    // Unlocks the buttons at the end of the method, also when an exception leaves it.
    struct Destrava {
        TF_eDoc* tela;
        ~Destrava() { tela->habilitarBotoes(true, true); }
    } destrava{this};
    habilitarBotoes(false, false);
    resolverFacade();
}

// Resolves the selected notes one at a time and then runs the payment follow-ups, since a note
// that was pending may turn out to be authorised.
void TF_eDoc::resolverNFeFacade(data::Query& Q_Notas) {
    RichProgresso->Clear();
    const int modo = retornaFormaEmissao().codigo;
    // Codes 1 and 3 are accepted; the contingency codes 4 to 7 are refused with the message.
    if (modo != 1 && modo != 3) {
        ui::MessageDlg(QStringLiteral("Atenção! Somente é possível utilizar o Resolve no modo Normal!"), ui::mtWarning,
                       {ui::mbOK});
        return;
    }
    if (!validaSelecaoNFe(QStringLiteral("R"))) return;
    try {
        for (Q_Notas.First(); !Q_Notas.Eof(); Q_Notas.Next()) {
            const double id = Q_Notas.FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsFloat();
            const QString chave = Q_Notas.FieldByName(QStringLiteral("CHAVE_ACESSO"))->AsString();
            // A note without a key cannot be asked for at the manager, so it goes straight back to
            // typing.
            if (!chave.trimmed().isEmpty()) {
                resolverNFe(id, chave);
            } else {
                exibirLog(QStringLiteral("Resolvendo NFe..."), ui::clBlack);
                setarSituacaoNFeDigitacao(id);
                exibirLog(QStringLiteral("NFe Resolvida!!"), ui::clBlack);
            }
            exibirLog(QString(), ui::clBlack);
        }
        // The follow-ups below work on the reread selection, which holds the situations just
        // written.
        reselecionarDocumentos(Q_Notas);
        enviarFaturamentoSupplierPay(Q_Notas);
        solicitarBoletosSupplierPay(Q_Notas);
        capturarVendasCartao(Q_Notas);
        for (Q_Notas.First(); !Q_Notas.Eof(); Q_Notas.Next())
            cancelarFaturamentoSupplierPay(Q_Notas.FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsFloat());
    } catch (const rtl::EAbort&) {
        reselecionarDocumentos(Q_Notas);
    } catch (const std::exception& e) {
        reselecionarDocumentos(Q_Notas);
        exibirLog(QString::fromUtf8(e.what()), ui::clRed);
    }
}

// Brings a pending note to a definite situation. The manager's record is asked first, and just
// when that gives no final answer is the resolve request made. Errors are logged and not raised,
// so the caller's loop continues with the next note.
TRetornoManager TF_eDoc::resolverNFe(double id, const QString& chave) {
    TRetornoManager retorno;
    try {
        exibirLog(QStringLiteral("Consultando NFe ..."), ui::clBlack);
        consultarNFePorChave(chave, id, retorno);
        const QString situacao = retorno.situacao.toUpper();
        // These are the states without a final answer, including a note for which the manager
        // reports none. With any other state the query's answer is used directly.
        if (situacao == QLatin1String("P") || situacao.isEmpty() || situacao == QLatin1String("REGISTRADA") ||
            situacao == QLatin1String("ENVIADA") || situacao == QLatin1String("RECEBIDA")) {
            exibirLog(QStringLiteral("Setando parâmetros ..."), ui::clBlack);
            exibirLog(QStringLiteral("Resolvendo NFe..."), ui::clBlack);
            QString resposta;
            try {
                resposta = enviaFormularioManager(QStringLiteral("/ManagerAPIWeb/nfe/resolve"),
                                                  {{QStringLiteral("chaveNota"), chave}});
                validaException(resposta);
            } catch (const net::ENetError&) {
                // No reply is not the manager's answer: the note stays in P.
                throw;
            } catch (const std::exception& e) {
                const QString erro = QString::fromUtf8(e.what());
                const bool naoEncontrada = erro.contains(QLatin1String("EspdManNFeHandleNotFoundException"));
                // An answer that refuses the note frees its key at the manager and returns the
                // form to normal. That is skipped for a note the manager does not know, as there
                // is nothing to discard, and for an expired certificate, which says nothing about
                // the note.
                if (!naoEncontrada && !erro.toUpper().contains(QLatin1String("CERTIFICADO VENCIDO"))) {
                    descartarNFe(chave);
                    setarFormaEmissaoNFe(id, 1, QString());
                }
                // A manager that does not know a note the installation holds authorised (its protocol or
                // nfeProc stored) has lost it, not refused it: typed again, the key would be authorised a
                // second time. The answer is shown and the note kept as it is.
                if (!naoEncontrada || !autorizacaoGuardadaNFe(id)) setarSituacaoNFeDigitacao(id);
                // Passed on to the outer handler, which logs it, so the write-back below is not
                // reached with an answer that was an error.
                throw;
            }
            interpretarRetornoManager(id, chave, true, retornaFormaEmissao().descricao, resposta, retorno);
        }
        exibirLog(QStringLiteral("Processando retorno..."), ui::clBlack);
        // False here, so resolving an EPEC note does not send it again.
        atualizarSituacaoNFe(retorno, false);
        exibirRetornoDocumento(retorno, QStringLiteral("NFe"));
    } catch (const std::exception& e) {
        exibirLog(QString::fromUtf8(e.what()), ui::clRed);
    }
    return retorno;
}

// ---------------------------------------------------------------- pallet voucher

void TF_eDoc::imprimirValePallet(double id_nota) {
    // The cross join with the four fixed copies repeats a voucher once per copy, so one voucher
    // gives four printed ones, two for the customer and two for the carrier, in that order.
    data::Query Q_ValePallet(&Data_Base(), QStringLiteral("Q_ValePallet"));
    Q_ValePallet.SQL().Add(QStringLiteral(
        "SELECT V.VIA, P.NOME_CLIENTE, P.NOME_TRANSPORTADORA, P.QUANTIDADE_PALLET FROM VELDA_VEN.VALE_PALLET P, "
        "(SELECT 1 ORDEM, '1º Via: Cliente' VIA FROM DUAL UNION ALL SELECT 2, '2º Via: Cliente' FROM DUAL UNION ALL "
        "SELECT 3, '1º Via: Transportadora' FROM DUAL UNION ALL SELECT 4, '2º Via: Transportadora' FROM DUAL) V "
        "WHERE P.ID_NOTA_FISCAL = :P_ID_NOTA_FISCAL ORDER BY V.ORDEM"));
    Q_ValePallet.ParamByName(QStringLiteral("P_ID_NOTA_FISCAL"))->SetAsFloat(id_nota);
    Q_ValePallet.Open();
    // A note without a voucher ends here, and no empty preview is opened.
    if (Q_ValePallet.IsEmpty()) return;
    report::Report ValePallet(QStringLiteral("ValePallet"));
    ValePallet.Title = QStringLiteral("Vale Pallet");
    ValePallet.Detail.Height = 40;
    ValePallet.Detail.Add<report::Label>(QStringLiteral("lblTitulo"), QStringLiteral("VALE PALLET"), 0, 0, 80, 6);
    ValePallet.Detail.Add<report::DBText>(QStringLiteral("txtVia"), QStringLiteral("VIA"), 100, 0, 80, 6);
    ValePallet.Detail.Add<report::Label>(QStringLiteral("lblCliente"), QStringLiteral("Cliente:"), 0, 8, 30, 6);
    ValePallet.Detail.Add<report::DBText>(QStringLiteral("txtCliente"), QStringLiteral("NOME_CLIENTE"), 32, 8, 150, 6);
    ValePallet.Detail.Add<report::Label>(QStringLiteral("lblTransportadora"), QStringLiteral("Transportadora:"), 0, 16, 30, 6);
    ValePallet.Detail.Add<report::DBText>(QStringLiteral("txtTransportadora"), QStringLiteral("NOME_TRANSPORTADORA"), 32, 16, 150, 6);
    ValePallet.Detail.Add<report::Label>(QStringLiteral("lblQuantidade"), QStringLiteral("Quantidade de Pallets:"), 0, 24, 40, 6);
    ValePallet.Detail.Add<report::DBText>(QStringLiteral("txtQuantidade"), QStringLiteral("QUANTIDADE_PALLET"), 42, 24, 30, 6);
    // The report reads the open query, which must therefore outlive the preview; both are locals
    // of this method.
    ValePallet.SetDataPipeline(report::PipelineDe(Q_ValePallet));
    TF_Preview preview(this);
    preview.Execute(&ValePallet);
}

// ---------------------------------------------------------------- e-mail and XML export of NF-e

void TF_eDoc::btnReenviaClick(ui::Component&) {
    // After the resend, the loading-list tab repeats the two follow-ups of btnEnviaClick, so the
    // carrier's e-mail and the expedition files are produced again as well.
    reenviarEmailFacade();
    if (tabVisivel(TabSheetRomaneio)) {
        data::Query* selecao = selecionarNFe();
        EnviarEmailTransportadora(*selecao);
        enviarArquivoExpedicao(*selecao);
    }
}

void TF_eDoc::btnExportaClick(ui::Component&) {
    exportarXmlFacade();
}

namespace {

// The numbers of the selected documents that are neither authorised nor cancelled, and how many there are.
std::pair<QString, int> NaoAutorizadas(data::Query& selecao) {
    // Builds the list for the message: with 101 authorised, 102 in processing and 103 in typing it
    // is "102,103".
    QString lista;
    int contador = 0;
    for (selecao.First(); !selecao.Eof(); selecao.Next()) {
        const QString letra = selecao.FieldByName(QStringLiteral("SITUACAO"))->AsString().left(1);
        if (letra != QLatin1String("A") && letra != QLatin1String("C")) {
            if (!lista.isEmpty()) lista += QLatin1Char(',');
            lista += selecao.FieldByName(QStringLiteral("NUMERO_DOCUMENTO"))->AsString();
        }
        // Counts every selected document, refused or not, so that 0 means an empty selection.
        ++contador;
    }
    return {lista, contador};
}

void VerificaAutorizadasOuCanceladas(data::Query& selecao, const QString& antes, const QString& depois,
                                     const QString& nenhuma) {
    // One unsuitable document refuses the whole selection, and the message names the offenders so
    // that they can be unselected. The abort keeps the caller from going on.
    const auto [lista, contador] = NaoAutorizadas(selecao);
    if (!lista.isEmpty()) {
        ui::MessageDlg(antes + lista + depois, ui::mtWarning, {ui::mbOK});
        rtl::Abort();
    }
    if (contador == 0) {
        ui::MessageDlg(nenhuma, ui::mtWarning, {ui::mbOK});
        rtl::Abort();
    }
}

}  // namespace

// The five selection checks differ in their wording alone; the rule, authorised or cancelled, is
// the same for each of them.
void TF_eDoc::verificaSelecaoReenviarEmail(data::Query& selecao) {
    VerificaAutorizadasOuCanceladas(selecao, QStringLiteral("Para a(s) nota(s) "),
                                    QStringLiteral(" selecionada(s) não é permitido envio de email! Somente é permitido "
                                                   "enviar e-mail de notas fiscais Autorizadas ou Canceladas! "),
                                    QStringLiteral("Atenção! Selecione uma nota para prosseguir! "));
}

void TF_eDoc::verificaSelecaoReenviarEmailNFSe(data::Query& selecao) {
    VerificaAutorizadasOuCanceladas(selecao, QStringLiteral("Para a(s) NFSe(s) "),
                                    QStringLiteral(" selecionada(s) não é permitido envio de email! Somente é permitido "
                                                   "enviar e-mail de NFSes Autorizadas ou Canceladas! "),
                                    QStringLiteral("Atenção! Selecione uma NFS-e para prosseguir! "));
}

void TF_eDoc::verificaSelecaoExportaXml(data::Query& selecao) {
    VerificaAutorizadasOuCanceladas(selecao, QStringLiteral("A(s) nota(s) "),
                                    QStringLiteral(" selecionada(s) não podem ser exportadas! Somente é permitido "
                                                   "exportar XML de notas fiscais Autorizadas ou Canceladas! "),
                                    QStringLiteral("Atenção! Selecione uma nota para prosseguir! "));
}

void TF_eDoc::verificaSelecaoExportaXMLCTe(data::Query& selecao) {
    VerificaAutorizadasOuCanceladas(selecao, QStringLiteral("A(s) CTe(s) "),
                                    QStringLiteral(" selecionada(s) não podem ser exportadas! Somente é permitido "
                                                   "exportar XML de CTes Autorizadas ou Canceladas! "),
                                    QStringLiteral("Atenção! Selecione uma CTe para prosseguir! "));
}

void TF_eDoc::verificaSelecaoReenviarEmailCTe(data::Query& selecao) {
    VerificaAutorizadasOuCanceladas(selecao, QStringLiteral("Para a(s) cte(s) "),
                                    QStringLiteral(" selecionada(s) não é permitido envio de email! Somente é permitido "
                                                   "enviar e-mail de CTes Autorizadas ou Canceladas! "),
                                    QStringLiteral("Atenção! Selecione uma CTe para prosseguir! "));
}

void TF_eDoc::gerenciaReenvioemails(data::Query& selecao) {
    for (selecao.First(); !selecao.Eof(); selecao.Next())
        enviarEmailNFe(selecao.FieldByName(QStringLiteral("CHAVE_ACESSO"))->AsString(),
                       selecao.FieldByName(QStringLiteral("NOME_DEST"))->AsString(),
                       selecao.FieldByName(QStringLiteral("NUMERO_DOCUMENTO"))->AsString(),
                       selecao.FieldByName(QStringLiteral("ID_ENTIDADE_DEST"))->AsFloat());
}

namespace {

struct Email {
    // documento is "nota" or "cte"; it goes into the message about missing addresses and picks the
    // label of the success message. caminho is the manager's path for that kind of document.
    QString assunto, texto, documento, caminho;
};

}  // namespace

// One e-mail request per billing address of the party; a failure skips that document's other addresses.
static void EnviaEmailDocumento(TF_eDoc& tela, const Email& email, const QString& chave, const QString& nome,
                                const QString& numero, double id_entidade, const QString& semEmail) {
    tela.exibirLog(QStringLiteral("Configurando envio de email..."), ui::clBlack);
    tela.exibirLog(QStringLiteral("Carregando parâmetros..."), ui::clBlack);
    data::Query Q_email(&Data_Base(), QStringLiteral("Q_email"));
    // The grouping removes exact duplicates. Since the contact id is part of it, an address
    // registered under two contacts still gets two messages.
    Q_email.SQL().Add(QStringLiteral("SELECT ID_ENTIDADE, EMAIL, TIPO_MAIL, ID_CLIENTE_MAIL FROM VELDA_VEN.ENTIDADE_EMAIL "
                                     "WHERE ID_ENTIDADE = :id_entidade AND TIPO_MAIL = 'FA' "
                                     "GROUP BY ID_ENTIDADE, EMAIL, TIPO_MAIL, ID_CLIENTE_MAIL ORDER BY EMAIL"));
    Q_email.ParamByName(QStringLiteral("id_entidade"))->SetAsFloat(id_entidade);
    Q_email.Open();
    // No address is not an error: the log says who is missing one, and the caller goes on to the
    // next document.
    if (Q_email.IsEmpty()) {
        tela.exibirLog(semEmail + nome + QStringLiteral(", ") + email.documento + QStringLiteral(" :") + numero, ui::clRed);
        return;
    }
    try {
        for (; !Q_email.Eof(); Q_email.Next()) {
            const QList<QPair<QString, QString>> campos = {
                {QStringLiteral("EmailDestinatario"), Q_email.FieldByName(QStringLiteral("EMAIL"))->AsString()},
                {QStringLiteral("ChaveNota"), chave},
                {QStringLiteral("EmailCCo"), QString()},
                {QStringLiteral("EmailCC"), QString()},
                {QStringLiteral("Assunto"), email.assunto},
                {QStringLiteral("Texto"), email.texto},
                {QStringLiteral("AnexaPDF"), QStringLiteral("1")},
            };
            tela.exibirLog(QStringLiteral("Enviando email..."), ui::clBlack);
            const QString resposta = tela.enviaFormularioManager(email.caminho, campos);
            tela.exibirLog(QStringLiteral("Recuperando retorno..."), ui::clBlack);
            // An error reply raises here, before the success line is written in the log.
            tela.validaException(resposta);
            tela.exibirLog(resposta + QStringLiteral("! ") + (email.documento == QLatin1String("nota") ? QStringLiteral("Nota")
                                                                                                       : QStringLiteral("CTe")) +
                               QStringLiteral(": ") + numero + QStringLiteral(" ! Destinatário :") + nome,
                           ui::clGreen);
        }
    } catch (const rtl::EAbort&) {
        throw;
    } catch (const std::exception& e) {
        // The buttons are given back here too, as this function is reached from screens that may
        // have locked them.
        tela.habilitarBotoes(true, true);
        tela.exibirLog(QString::fromUtf8(e.what()), ui::clRed);
    }
}

void TF_eDoc::enviarEmailNFe(const QString& chave, const QString& nome, const QString& numero, double id_entidade) {
    EnviaEmailDocumento(*this,
                        {QStringLiteral("NOTA FISCAL ELETRÔNICA : ") + numero,
                         QStringLiteral("Segue em anexo o XML e o PDF da Nota Fiscal Eletrônica"), QStringLiteral("nota"),
                         QStringLiteral("/ManagerAPIWeb/nfe/email")},
                        chave, nome, numero, id_entidade, QStringLiteral("Não  existe email cadastrado para destinatário: "));
}

void TF_eDoc::enviarEmailCTe(const QString& chave, const QString& nome, const QString& numero, double id_entidade) {
    EnviaEmailDocumento(*this,
                        {QStringLiteral("Envio de Conhecimento Transporte Eletrônico CT-e: ") + numero,
                         QStringLiteral("Segue em anexo o XML e o PDF do Conhecimento Transporte Eletrônico"),
                         QStringLiteral("cte"), QStringLiteral("/ManagerAPIWeb/cte/email")},
                        chave, nome, numero, id_entidade, QStringLiteral("Não existe email cadastrado para destinatário: "));
}

void TF_eDoc::gerenciaReenvioEmailsCte(data::Query& selecao) {
    // The recipient is the party of the CT-e's taker role (0 sender, 1 dispatcher, 2 receiver, 3 recipient,
    // 4 other taker); the CT-e selection carries those parties.
    static const char* const papeis[] = {"REMETENTE", "EXPEDIDOR", "RECEBEDOR", "DESTINATARIO", "OUTROS"};
    for (selecao.First(); !selecao.Eof(); selecao.Next()) {
        double entidade = 0;
        QString nome;
        data::Field* tomador = selecao.FindField(QStringLiteral("TOMADOR_PAPEL"));
        // A selection without the taker column, or with a null in it, gives -1, which is outside
        // the table and leaves the party empty.
        const int papel = tomador && !tomador->IsNull() ? tomador->AsInteger() : -1;
        if (papel >= 0 && papel <= 4) {
            const QString sufixo = QString::fromLatin1(papeis[papel]);
            // The column name is put together from the role, for example ID_ENTIDADE_REMETENTE for
            // 0. A column that is missing leaves entity 0 and an empty name instead of raising.
            if (auto* f = selecao.FindField(QStringLiteral("ID_ENTIDADE_") + sufixo)) entidade = f->AsFloat();
            if (auto* f = selecao.FindField(QStringLiteral("NOME_") + sufixo)) nome = f->AsString();
        }
        enviarEmailCTe(selecao.FieldByName(QStringLiteral("CHAVE_ACESSO"))->AsString(), nome,
                       selecao.FieldByName(QStringLiteral("NUMERO_DOCUMENTO"))->AsString(), entidade);
    }
}

// The active tab decides which kind of document the selection holds, as the rows themselves do not
// say. The note's id is passed just for the NF-e route, which also serves the service invoice and
// has to look up its number and date.
void TF_eDoc::gerenciaExportacao(data::Query& selecao, const QString& caminho) {
    for (selecao.First(); !selecao.Eof(); selecao.Next()) {
        const QString chave = selecao.FieldByName(QStringLiteral("CHAVE_ACESSO"))->AsString();
        if (abaMDFeAtiva())
            exportarXmlMDFe(chave, caminho);
        else if (cteAtivo())
            exportarXmlCTe(chave, caminho);
        else
            exportarXmlNFe(chave, caminho, selecao.FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsFloat());
    }
}

namespace {

void GravaArquivo(const QString& caminho, const QByteArray& conteudo) {
    QFile arquivo(caminho);
    // A write of fewer bytes than given, as on a full disk, is treated like a failure to open, so
    // a cut file is reported.
    if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate) || arquivo.write(conteudo) != conteudo.size())
        throw rtl::Exception(QStringLiteral("Não foi possível gravar o arquivo ") + caminho);
}

}  // namespace

// An export failure: its box, the buttons back, and the error raised on (the facade logs it and stops).
[[noreturn]] static void FalhaExportacao(TF_eDoc& tela, const std::exception& e) {
    const QString texto = QStringLiteral("Problemas ao exportar XML!\r") + QString::fromUtf8(e.what());
    ui::MessageDlg(texto, ui::mtError, {ui::mbOK});
    tela.habilitarBotoes(true, true);
    throw rtl::Exception(texto);
}

// Saves one note's XML in the chosen folder. An NF-e comes directly as text and is named by its
// key; a service invoice comes through an address and is named by its number.
void TF_eDoc::exportarXmlNFe(const QString& chave, const QString& caminho, double id_nota) {
    try {
        exibirLog(QStringLiteral("Recuperando XML"), ui::clBlack);
        if (!nfseAtiva()) {
            const QString xml = requisitaManager(QStringLiteral("/ManagerAPIWeb/nfe/xml?ChaveNota=") + CodificaURL(chave));
            // The reply is tested before the file is written, so an error text of the manager is
            // not saved as if it were the XML.
            validaException(xml);
            GravaArquivo(caminho + QLatin1Char('/') + chave + QStringLiteral(".xml"), xml.toUtf8());
            return;
        }
        // NFS-e: the manager answers the address of the file, which is fetched as it is.
        data::Query Q(&Data_Base());
        Q.SQL().Add(QStringLiteral("SELECT N.NUMERO_DOCUMENTO, N.DATA_EMISSAO, VELDA.SO_NUMERO(E.CGC) CNPJ "
                                   "FROM VELDA_NFE.NOTA_FISCAL N JOIN VELDA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = "
                                   "N.CODIGO_EMPRESA WHERE N.ID_NOTA_FISCAL = :ID"));
        Q.ParamByName(QStringLiteral("ID"))->SetAsFloat(id_nota);
        Q.Open();
        // The same day as start and end, and the same number as first and last, narrow the period
        // export down to this one invoice.
        const QString data = rtl::DateToStr(Q.FieldByName(QStringLiteral("DATA_EMISSAO"))->AsDateTime());
        const QString numero = Q.FieldByName(QStringLiteral("NUMERO_DOCUMENTO"))->AsString();
        const QString endereco = enviaFormularioManager(
            QStringLiteral("/ManagerAPIWeb/nfse/exportaxml"),
            {{QStringLiteral("DtInicial"), data}, {QStringLiteral("DtFinal"), data}, {QStringLiteral("NInicial"), numero},
             {QStringLiteral("NFinal"), numero}, {QStringLiteral("Tipo"), QStringLiteral("EMISSAO")},
             {QStringLiteral("NomeCidade"), QStringLiteral("TARVONE")}, {QStringLiteral("URL"), QStringLiteral("1")},
             {QStringLiteral("CNPJ"), Q.FieldByName(QStringLiteral("CNPJ"))->AsString()}});
        validaException(endereco);
        const QString url = endereco.trimmed();
        // The address is text taken from a reply. Anything that does not start with http or https,
        // such as a message, is reported with its content instead of being requested.
        if (!url.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) &&
            !url.startsWith(QLatin1String("https://"), Qt::CaseInsensitive))
            throw rtl::Exception(QStringLiteral("Endereço do arquivo inválido: ") + url);
        net::HttpRequest r;
        r.url = url;
        r.timeoutMs = TempoLimiteManagerMs;
        const net::HttpResponse resposta = IdHTTP1.Execute(r);
        // Checked by hand, so the body of an error page is not stored as the invoice.
        if (resposta.status >= 400)
            throw rtl::Exception(QStringLiteral("HTTP/1.1 %1").arg(resposta.status));
        // The bytes are written as received, without passing through text, so the encoding
        // declared in the XML stays true.
        GravaArquivo(caminho + QLatin1Char('/') + numero + QStringLiteral(".xml"), resposta.body);
    } catch (const std::exception& e) {
        FalhaExportacao(*this, e);
    }
}

void TF_eDoc::exportarXmlCTe(const QString& chave, const QString& caminho) {
    try {
        exibirLog(QStringLiteral("Recuperando XML"), ui::clBlack);
        // The CT-e request needs the manager's group and the company's CNPJ, both taken from the
        // parameter row, so the query has to be open before the address is built.
        if (!Q_Parametros.Active()) abreParametros(empresaAtiva());
        const QString xml = requisitaManager(
            QStringLiteral("/ManagerAPIWeb/cte/xml?Grupo=") +
            CodificaURL(Q_Parametros.FieldByName(QStringLiteral("EDOC_GRUPO"))->AsString()) + QStringLiteral("&CNPJ=") +
            CodificaURL(Q_Parametros.FieldByName(QStringLiteral("CNPJ"))->AsString()) + QStringLiteral("&chavenota=") +
            CodificaURL(chave));
        // Tested before the file is created, as in the NF-e export; a failure goes through
        // FalhaExportacao, which raises again and so ends the export of the remaining documents in
        // gerenciaExportacao.
        validaException(xml);
        GravaArquivo(caminho + QLatin1Char('/') + chave + QStringLiteral(".xml"), xml.toUtf8());
    } catch (const std::exception& e) {
        FalhaExportacao(*this, e);
    }
}

// Works like the NF-e export on the manifest's own path: the key alone identifies the document and
// names the file.
void TF_eDoc::exportarXmlMDFe(const QString& chave, const QString& pasta) {
    try {
        exibirLog(QStringLiteral("Recuperando XML"), ui::clBlack);
        const QString xml = requisitaManager(QStringLiteral("/ManagerAPIWeb/mdfe/xml?ChaveNota=") + CodificaURL(chave));
        validaException(xml);
        GravaArquivo(pasta + QLatin1Char('/') + chave + QStringLiteral(".xml"), xml.toUtf8());
    } catch (const std::exception& e) {
        FalhaExportacao(*this, e);
    }
}
