// TF_eDoc for a point-of-sale caller: send a coupon as an NFC-e (or as an NF-e of the coupon), consult,
// resolve and resend it through the document manager, and read the manager's replies into the coupon.

#include <QRegularExpression>

#include "core/U_Utilitarios.h"
#include "edoc/manager/U_eDoc.h"
#include "edoc/manager/coupon/U_eDoc_Cupom_Comum.h"
#include "integrations/coupon/U_SAT.h"
#include "platform/net/Http.h"
#include "platform/data/Database.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/RichEdit.h"

namespace {

const QString kTracos = QStringLiteral("----------------------------------------");
// The order of these names is the order in which LerRetornoConsultaNFCe reads the reply, so adding
// or moving one means changing both. xmldestinatario stays last because the reader gives it all
// the text that remains, delimiters included.
const char* const kCamposConsulta =
    "nprotenvio,chave,cstat,xmotivo,situacao,envemail,email,dtCancelamento,dtAutorizacao,nnf,serie,nprotcanc,"
    "xmldestinatario";

// Upper case of the letters a to z only, as the reply rules compare.
QString MaiusculasAscii(const QString& texto) {
    // Accented letters keep their case: "não consta" becomes "NãO CONSTA".
    QString r = texto;
    for (QChar& c : r)
        if (c >= u'a' && c <= u'z') c = QChar(c.unicode() - 32);
    return r;
}

}  // namespace

// Gives the path segment of the manager's address. TeCFE also falls on the nfe side.
QString TipoCupomManager(TTipoEnvioNFCe tipo) {
    return tipo == teNFCE ? QStringLiteral("nfce") : QStringLiteral("nfe");
}

QString DocumentoCupom(TTipoEnvioNFCe tipo) {
    return tipo == teNFCE ? QStringLiteral("NFCe") : QStringLiteral("NFe");
}

// Q_StatusCupom is one query shared by the methods of this class, so opening it for another coupon
// replaces the row. Callers run this again after an update, because the open row still shows the
// values read before it.
void TF_eDoc::abreStatusCupom(double id_cupom) {
    Q_StatusCupom.Close();
    Q_StatusCupom.SetDatabase(&BancoCupom());
    Q_StatusCupom.SQL().SetText(QString::fromUtf8(kSqlStatusCupom));
    Q_StatusCupom.ParamByName(QStringLiteral("ID_CUPOM"))->SetAsFloat(id_cupom);
    Q_StatusCupom.Open();
}

// Empty when the query is closed or found no row, which makes ValidarEnvioNFCe refuse a coupon
// that does not exist.
QString TF_eDoc::situacaoStatusCupom() {
    return Q_StatusCupom.Active() && !Q_StatusCupom.IsEmpty()
               ? Q_StatusCupom.FieldByName(QStringLiteral("SITUACAO"))->AsString()
               : QString();
}

QString TF_eDoc::ConsultarNumeracaoAutomatica(const QString& tipo) {
    const QString resposta =
        requisitaManager(QStringLiteral("/ManagerAPIWeb/") + tipo.toLower() + QStringLiteral("/modo?GetConfig=1"));
    // The pair \r\n is tried first so that it counts as one line break and leaves no empty line
    // between its two characters.
    for (const QString& linha : resposta.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")))) {
        const qsizetype igual = linha.indexOf(QLatin1Char('='));
        // A line without "=", or starting with it, is skipped. "NumeroAutomatico = 1" gives "1",
        // since both sides are trimmed.
        if (igual > 0 && linha.left(igual).trimmed() == QLatin1String("NumeroAutomatico")) return linha.mid(igual + 1).trimmed();
    }
    // A reply without the setting gives an empty string, which enviarLoteCupom takes as not
    // automatic because it refuses on "1" alone.
    return QString();
}

// Splits the reply by position, then reduces the manager's situation words to the one-letter codes
// that the coupon rules compare. The description is examined last and can override the situation
// just read.
void TF_eDoc::LerRetornoConsultaNFCe(const QString& texto, TRetornoManager& retorno) {
    QString resto = texto;
    // The next field; the rest of the text when no delimiter follows.
    auto proximo = [this, &resto]() {
        // An empty delimiter would be found at position 0 and yield nothing but empty fields;
        // treating it as not found puts the whole text in the first field instead.
        const qsizetype p = delimitador.isEmpty() ? -1 : resto.indexOf(delimitador);
        QString campo;
        if (p < 0) {
            campo = resto;
            resto.clear();
        } else {
            campo = resto.left(p);
            resto = resto.mid(p + delimitador.size());
        }
        return campo;
    };
    // With "," as the delimiter, "135,3524,100" gives protocol 135, key 3524 with check digit 4,
    // and code 100; the later fields come out empty.
    retorno.protocolo = proximo();
    retorno.chaveAcesso = proximo();
    retorno.digitoChaveAcesso = retorno.chaveAcesso.right(1);
    retorno.codigoRetorno = proximo();
    retorno.descricaoRetorno = proximo();
    retorno.situacao = proximo();
    retorno.eMailEnviado = proximo();
    retorno.destinatariosEmail = proximo();
    retorno.dataCancelamento = proximo();
    retorno.dataAutorizacao = proximo();
    retorno.numero_documento = proximo();
    retorno.serie_documento = proximo();
    retorno.protocoloCancelamento = proximo();
    // The remainder is stored as it came, untrimmed. When it is blank the value already in retorno
    // stays, so callers pass a fresh structure for each consultation.
    if (!resto.trimmed().isEmpty()) retorno.xmlDestinatario = resto;

    // Words outside this list, such as REGISTRADA, ENVIADA or RECEBIDA, stay as the manager wrote
    // them, and AplicarSituacaoCupom and ReenviarNFCe compare them in that form.
    const QString situacao = retorno.situacao.toUpper();
    if (situacao == QLatin1String("AUTORIZADA"))
        retorno.situacao = QStringLiteral("A");
    else if (situacao == QLatin1String("CANCELADA"))
        retorno.situacao = QStringLiteral("C");
    else if (situacao == QLatin1String("DENEGADA"))
        retorno.situacao = QStringLiteral("G");
    else if (situacao == QLatin1String("REJEITADA") || situacao == QLatin1String("INUTILIZADA"))
        retorno.situacao = QStringLiteral("D");

    // These texts mean the outcome is still open, so they replace the code mapped above, whatever
    // it was. REJEITADA with "Duplicidade de NF-e" first becomes D and then P; left as D,
    // AplicarSituacaoCupom would discard the document.
    const QString motivo = MaiusculasAscii(retorno.descricaoRetorno);
    static const char* const processamento[] = {"INDEVIDO",
                                                "EXISTE NFE JA AUTORIZADO",
                                                "LOTE EM PROCESSAMENTO",
                                                "DUPLICIDADE",
                                                "INVALIDCONTENTTYPE",
                                                "OPERATION TIMED OUT",
                                                "NAO CONSTA NA BASE DE DADOS DA SEFAZ",
                                                "NÃO CONSTA NA BASE DE DADOS DA SEFAZ",
                                                "ENVIADA",
                                                "ENVIADO"};
    bool casou = false;
    for (const char* regra : processamento)
        if (motivo.contains(QString::fromUtf8(regra), Qt::CaseSensitive) ||
            (QByteArray(regra) == "EXISTE NFE JA AUTORIZADO" &&
             motivo.contains(QString::fromUtf8(regra), Qt::CaseInsensitive))) {
            retorno.situacao = QStringLiteral("P");
            casou = true;
            break;
        }
    // A description containing NULL tells nothing of the outcome, so a situation starting with A,
    // C or G is kept and anything else, empty included, becomes P.
    if (!casou && motivo.contains(QLatin1String("NULL"))) {
        const QString s = retorno.situacao.left(1);
        if (s != QLatin1String("A") && s != QLatin1String("C") && s != QLatin1String("G"))
            retorno.situacao = QStringLiteral("P");
    }
    if (!retorno.situacao.isEmpty()) retorno.descricaoSituacao = DescricaoSituacaoCupom(retorno.situacao);
}

// Asks the manager for the record of one access key and fills retorno, without touching the
// coupon. Storing the result is left to the caller, usually through AplicarSituacaoCupom.
void TF_eDoc::ConsultarSituacaoNFCe(const QString& chave, TTipoEnvioNFCe tipo, TRetornoManager& retorno,
                                    double id_cupom) {
    const QString texto = requisitaManager(QStringLiteral("/ManagerAPIWeb/") + TipoCupomManager(tipo) +
                                           QStringLiteral("/consulta?limite=1&Campos=") + QLatin1String(kCamposConsulta) +
                                           QStringLiteral("&Visao=") +
                                           (tipo == teNFCE ? QStringLiteral("TspdNFCe") : QStringLiteral("TspdNFe")) +
                                           QStringLiteral("&Filtro=chave=") + CodificaURL(chave));
    // The reply does not carry the coupon id, and AplicarSituacaoCupom takes it from retorno.
    retorno.id_documento = id_cupom;
    LerRetornoConsultaNFCe(texto, retorno);
    // The fixed wording replaces the description after the reading, because the rules in
    // LerRetornoConsultaNFCe need the manager's own text. The code may also arrive in the
    // description field, hence the first test. The situation is not changed here.
    if (retorno.descricaoRetorno == QLatin1String("100") || retorno.codigoRetorno == QLatin1String("100") ||
        retorno.codigoRetorno == QLatin1String("150")) {
        if (tipo == TeNFE)
            retorno.descricaoRetorno = QStringLiteral("Autorizado o uso da NFe");
        else if (retorno.codigoRetorno == QLatin1String("150"))
            retorno.descricaoRetorno = QStringLiteral("Autorizado o uso da NFCe, Autorização Fora Do Prazo");
        else
            retorno.descricaoRetorno = QStringLiteral("Autorizado o uso da NFCe");
    }
}

// Reads the consultation made after a send and adjusts it to the emission form in use. A
// contingency form counts as accepted when its marker words appear anywhere in the reply, not in a
// given field; with no match the values read are kept as they are.
void TF_eDoc::LerRetornoEnvioNFCe(const QString& chave, const QString& texto, const QString& descricaoForma,
                                  TTipoEnvioNFCe tipo, TRetornoManager& retorno) {
    Q_UNUSED(chave);
    try {
        // Everything is read into a local structure and copied at the end, so an exception on the
        // way leaves the caller's retorno unchanged.
        TRetornoManager lido;
        LerRetornoConsultaNFCe(texto, lido);
        const QString maiusculo = texto.toUpper();
        bool conta = false;
        if (descricaoForma == QLatin1String("FS-DA")) {
            // Both marks are needed: a reply with "Registrada" but no 999 leaves the code and
            // description as read.
            conta = maiusculo.contains(QLatin1String("REGISTRADA")) && maiusculo.contains(QLatin1String("999"));
            if (conta) lido.codigoRetorno = QStringLiteral("999");
        } else if (descricaoForma == QLatin1String("DPEC")) {
            conta = maiusculo.contains(QLatin1String("DPEC")) && maiusculo.contains(QLatin1String("124")) &&
                    maiusculo.contains(QLatin1String("RECEBIDO"));
            if (conta) lido.codigoRetorno = QStringLiteral("124");
        } else if (descricaoForma == QLatin1String("OFFLINE")) {
            conta = maiusculo.contains(QLatin1String("REGISTRADA"));
            if (conta) {
                // R makes AplicarSituacaoCupom return the coupon to digitação, while
                // enviarLoteCupom still treats it as issued and prints it.
                lido.situacao = QStringLiteral("R");
                lido.descricaoSituacao = QStringLiteral("Em Digitação");
            }
        } else if (descricaoForma == QLatin1String("FSDA") || descricaoForma == QLatin1String("Contingencia Offline")) {
            // These two forms need no marker in the reply. Any situation other than REGISTRADA is
            // replaced by P.
            conta = true;
            if (lido.situacao != QLatin1String("REGISTRADA")) {
                lido.situacao = QStringLiteral("P");
                lido.descricaoSituacao = QStringLiteral("Processamento");
            }
        }
        if (conta) {
            // For an NFC-e under OFFLINE this gives "NFCe emitida em Contingência OFFLINE", in
            // place of the manager's description.
            lido.descricaoRetorno = (tipo == TeNFE ? QStringLiteral("NFe emitida em Contingência ")
                                                   : QStringLiteral("NFCe emitida em Contingência ")) +
                                    descricaoForma;
            lido.descricaoFormaEmissao = descricaoForma;
        }
        // id_documento is not among the copied fields, so the id the caller set remains.
        retorno.protocolo = lido.protocolo;
        retorno.chaveAcesso = lido.chaveAcesso;
        retorno.digitoChaveAcesso = lido.digitoChaveAcesso;
        retorno.codigoRetorno = lido.codigoRetorno;
        retorno.descricaoRetorno = lido.descricaoRetorno;
        retorno.situacao = lido.situacao;
        retorno.descricaoSituacao = lido.descricaoSituacao;
        retorno.eMailEnviado = lido.eMailEnviado;
        retorno.destinatariosEmail = lido.destinatariosEmail;
        retorno.descricaoFormaEmissao = lido.descricaoFormaEmissao;
        retorno.dataCancelamento = lido.dataCancelamento;
        retorno.dataAutorizacao = lido.dataAutorizacao;
        retorno.serie_documento = lido.serie_documento;
        retorno.numero_documento = lido.numero_documento;
        retorno.xmlDestinatario = lido.xmlDestinatario;
    } catch (const std::exception& e) {
        // The original message is kept after the fixed sentence, because enviarLoteCupom searches
        // the final text for the manager's exception name.
        throw rtl::Exception(QStringLiteral("Atenção! O Manager eDoc encontrou problemas com esta NFCe! Verifique! \r") +
                             QString::fromUtf8(e.what()));
    }
}

// Carries a situation code over to the coupon's own record. Codes without a branch, such as C,
// change nothing; ReenviarNFCe handles the cancelled case itself.
void TF_eDoc::AplicarSituacaoCupom(const TRetornoManager& retorno, ui::RichEdit* memo, TTipoEnvioNFCe tipo) {
    const QString& s = retorno.situacao;
    const double id = retorno.id_documento;
    if (s == QLatin1String("A")) {
        SetarCupomAutorizado(retorno);
    } else if (s == QLatin1String("G")) {
        // A denied document also has its reply data recorded, so it goes through the authorised
        // step first and is marked denied second.
        SetarCupomAutorizado(retorno);
        SetarCupomDenegado(id);
    } else if (s == QLatin1String("P")) {
        SetarCupomProcessamento(id);
    } else if (s == QLatin1String("D")) {
        // Discarding comes first: if it throws, the coupon is not returned to digitação while the
        // manager may still hold the document.
        DescartarNFCe(id, retorno.chaveAcesso, memo, tipo);
        SetarCupomDigitacao(id);
    } else if (s.isEmpty() || s == QLatin1String("R") || s == QLatin1String("ENVIADA") ||
               s == QLatin1String("RECEBIDA") || s == QLatin1String("REGISTRADA")) {
        SetarCupomDigitacao(id);
    }
}

// Relies on abreStatusCupom having been run for this coupon. Both rules are checked even when the
// first fails, so the user may see two warnings.
bool TF_eDoc::ValidarEnvioNFCe(const TFormaEmissao& forma) {
    bool valido = true;
    if (situacaoStatusCupom() != QLatin1String("D")) {
        ui::MessageDlg(QStringLiteral("Atenção! Somente é permitido enviar NFCe em Digitação!\rUtilize o botão resolver "
                                      "caso tenha NFCe em Processamento."),
                       ui::mtWarning, {ui::mbOK});
        valido = false;
    }
    // Code 1 is the normal emission and needs no reason; any other code does, and blanks do not
    // count as one.
    if (forma.codigo != 1 && forma.MotivoContingencia.trimmed().isEmpty()) {
        ui::MessageDlg(QStringLiteral("Atenção! Informe o motivo da Contingência para prosseguir! "), ui::mtWarning,
                       {ui::mbOK});
        valido = false;
    }
    return valido;
}

// Prepares, validates and sends one coupon, then judges the result by the status stored in the
// database rather than by the reply.
bool TF_eDoc::EnviarNFCe(double id_cupom, ui::RichEdit* memo, const TFormaEmissao& forma, TTipoEnvioNFCe tipo) {
    abreStatusCupom(id_cupom);
    if (Q_StatusCupom.FieldByName(QStringLiteral("TIPO_EMISSAO_NFCE"))->AsInteger() != forma.codigo) {
        // Only a coupon not yet transmitted takes the new emission code.
        data::Query Q(&BancoCupom());
        Q.SQL().Add(QStringLiteral("BEGIN UPDATE VELDA_PDV.CUPOM SET TIPO_EMISSAO_NFCE = :CODIGO WHERE ID_CUPOM = :ID "
                                   "AND NVL(ID_TRANSMITIDO, 0) = 0; COMMIT; END;"));
        Q.ParamByName(QStringLiteral("CODIGO"))->SetAsInteger(forma.codigo);
        Q.ParamByName(QStringLiteral("ID"))->SetAsFloat(id_cupom);
        Q.ExecSQL();
    }
    // Runs before the validation, so the emission date is handled even for a coupon that is then
    // refused.
    AtualizarDataEmissaoCupom(id_cupom);
    if (!ValidarEnvioNFCe(forma)) return false;
    TRetornoManager retorno;
    retorno.id_documento = id_cupom;
    // TeCFE matches neither branch, so nothing is sent for it here.
    if (tipo == TeNFE)
        EnviarLoteNFeCupom(memo, forma, retorno, tipo, id_cupom);
    else if (tipo == teNFCE)
        EnviarLoteNFCe(memo, forma, retorno, tipo, id_cupom);
    // enviarLoteCupom does not let its errors out; it leaves their text in descricaoRetorno, where
    // the manager's exception names are recognised. The comparison is case-sensitive.
    if (retorno.descricaoRetorno.contains(QLatin1String("Exception"))) return false;
    // The send has changed the coupon, so the row opened at the start is out of date.
    abreStatusCupom(id_cupom);
    const QString situacao = situacaoStatusCupom();
    if (situacao == QLatin1String("A") || situacao == QLatin1String("G")) return true;
    // Under normal emission, anything but A or G is a failure. In contingency the authorisation
    // comes later, so form 9 with the coupon back in D still returns true.
    return forma.codigo != 1;
}

void TF_eDoc::EnviarLoteNFeCupom(ui::RichEdit* memo, const TFormaEmissao& forma, TRetornoManager& retorno,
                                 TTipoEnvioNFCe tipo, double id_cupom) {
    RichProgresso->Clear();
    enviarLoteCupom(memo, forma, retorno, tipo, id_cupom, true);
}

void TF_eDoc::EnviarLoteNFCe(ui::RichEdit* memo, const TFormaEmissao& forma, TRetornoManager& retorno,
                             TTipoEnvioNFCe tipo, double id_cupom) {
    enviarLoteCupom(memo, forma, retorno, tipo, id_cupom, false);
}

// Common path of both documents: build the TX2, post it, consult the result by key, then update
// the coupon, log and print. Errors are caught, logged and returned in retorno.descricaoRetorno,
// so callers must look there.
void TF_eDoc::enviarLoteCupom(ui::RichEdit* memo, const TFormaEmissao& forma, TRetornoManager& retorno,
                              TTipoEnvioNFCe tipo, double id_cupom, bool nfe) {
    const QString documento = nfe ? QStringLiteral("NFe") : QStringLiteral("NFCe");
    const QString tipoManager = nfe ? QStringLiteral("nfe") : QStringLiteral("nfce");
    auto log = [&](const QString& linha) { RegistrarLogNFCe(linha, memo, id_cupom); };
    retorno.id_documento = id_cupom;
    try {
        // Checked before a batch number is taken or the coupon is marked, so a refusal leaves both
        // alone.
        if (ConsultarNumeracaoAutomatica(nfe ? QStringLiteral("NFE") : QStringLiteral("NFCE")) == QLatin1String("1"))
            throw rtl::Exception(QStringLiteral("Atenção! Operação não permitida!\r    O ducumento ") +
                                 (nfe ? QStringLiteral("NF-e") : QStringLiteral("NFC-e")) +
                                 QStringLiteral(" está com numeração\r      automática ativa no ManagerEdoc."));
        TNFCe nfce;
        nfce.id_NFCe = id_cupom;
        nfce.TipoEnvio = tipo;
        // These header lines must come ahead of the document's lines. The cast to qint64 prints
        // the number without decimals or exponent.
        QStringList lote{QStringLiteral("Formato=tx2"),
                         QStringLiteral("NumLote=") + QString::number(qint64(GerarNFCeNumeroLote(tipo)))};
        if (!nfe) log(QString());
        log(kTracos);
        log(QStringLiteral("Início do Envio da ") + documento + QStringLiteral(" a SEFAZ"));
        log(QStringLiteral(" "));
        // The catch below does not undo this mark. A failure after this point leaves the coupon in
        // processing, to be settled by a later consultation or resolve.
        SetarCupomProcessamento(id_cupom);
        GerarTX2NFCe(nfce, memo);
        lote << nfce.NFCe;
        // Reopened after GerarTX2NFCe so that the access key read is the one stored once the TX2
        // was built.
        abreStatusCupom(id_cupom);
        const QString chave = Q_StatusCupom.FieldByName(QStringLiteral("CHAVE_ACESSO"))->AsString();
        // The 35th of the key's 44 digits is the emission type, index 34 here. A missing or short
        // key counts as "0".
        const QString emissao = chave.size() >= 35 ? chave.mid(34, 1) : QStringLiteral("0");
        // A key built for offline emission (9) but sent under another form, such as 1, needs this
        // line in the header.
        if (!nfe && emissao == QLatin1String("9") && forma.codigo != 9) lote << QStringLiteral("ignorarmodo=true");
        nfce.NFCe = lote;
        // Called before the post, so it takes place even if the manager then fails to answer.
        GravarTX2Cupom(nfce);

        log(QStringLiteral("   Enviando arquivo..."));
        log(QStringLiteral("   Aguardando retorno da SEFAZ..."));
        // The situation is not taken from this reply, which is kept for the error check further
        // down; the consultation that follows fills retorno.
        const QString respostaEnvio =
            enviaFormularioManager(QStringLiteral("/ManagerAPIWeb/") + tipoManager + QStringLiteral("/envia"),
                                   {{QStringLiteral("arquivo"), lote.join(QStringLiteral("\r\n"))}});
        // Sorted by handle descending so that the newest record comes first, since the reader
        // takes its fields from the start of the text.
        const QString consulta = requisitaManager(
            QStringLiteral("/ManagerAPIWeb/") + tipoManager + QStringLiteral("/consulta?&Campos=") +
            QLatin1String(kCamposConsulta) + QStringLiteral("&Visao=") +
            (nfe ? QStringLiteral("TspdNFe") : QStringLiteral("TspdNFCe")) + QStringLiteral("&Filtro=chave=") +
            CodificaURL(chave) + QStringLiteral("&Ordem=handle%20desc"));
        nfce.chave_acesso = consulta.section(delimitador, 1, 1);

        log(QStringLiteral("   Processando retorno da SEFAZ..."));
        LerRetornoEnvioNFCe(chave, consulta, forma.descricao, tipo, retorno);
        retorno.id_documento = id_cupom;
        GravarXMLRetornoSefaz(retorno.xmlDestinatario, consulta, id_cupom);
        // The coupon is updated before the error checks, so its status is already settled if one
        // of them throws and skips the logging and printing below.
        AplicarSituacaoCupom(retorno, memo, tipo);
        if (retorno.situacao != QLatin1String("A")) {
            if (nfe) validaException(retorno.descricaoRetorno);
            validaException(respostaEnvio);
        }
        const QString& s = retorno.situacao;
        if (s == QLatin1String("A")) {
            logCupom(memo, id_cupom, ui::clGreen, QStringLiteral("   Autorizado o uso da ") + documento);
            // Printing depends on authorisation, or, in a contingency form, on the manager having
            // registered or sent the document.
            ImprimirNFe_NFCeManagerEdoc(QString::number(qint64(id_cupom)), retorno.chaveAcesso, QStringLiteral("I"), tipo);
        } else if (forma.codigo == 1) {
            // In normal emission a document that is merely sent or registered is still shown in
            // red and not printed.
            logCupom(memo, id_cupom, ui::clRed, QStringLiteral("   ") + retorno.descricaoRetorno);
        } else if (s == QLatin1String("R") || s == QLatin1String("ENVIADA") || s == QLatin1String("REGISTRADA")) {
            logCupom(memo, id_cupom, ui::clGreen, QStringLiteral("   ") + retorno.descricaoRetorno);
            ImprimirNFe_NFCeManagerEdoc(QString::number(qint64(id_cupom)), retorno.chaveAcesso, QStringLiteral("I"), tipo);
        } else {
            logCupom(memo, id_cupom, ui::clRed, QStringLiteral("   ") + retorno.descricaoRetorno);
        }
    } catch (const std::exception& e) {
        const QString erro = QString::fromUtf8(e.what());
        logCupom(memo, id_cupom, ui::clRed, QStringLiteral("   ") + erro);
        retorno.descricaoRetorno = erro;
        // The flag is assigned, not just set, so a different NFC-e error clears an earlier
        // stand-by. NF-e sends leave it alone.
        if (!nfe) exceptionStandBy = erro.contains(QLatin1String("EspdManNFCeStandByException"), Qt::CaseInsensitive);
    }
    // Outside the try, so the log block is closed after a failure as well.
    fechaLogEnvioCupom(memo, id_cupom, QStringLiteral("Término do Envio da ") + documento + QStringLiteral(" a SEFAZ"));
}

void TF_eDoc::logCupom(ui::RichEdit* memo, double id_cupom, ui::TColor cor, const QString& linha) {
    // The colour has to be chosen before the line is written. It is not restored here;
    // fechaLogEnvioCupom goes back to black.
    CorLog(memo, cor);
    RegistrarLogNFCe(linha, memo, id_cupom);
}

void TF_eDoc::fechaLogEnvioCupom(ui::RichEdit* memo, double id_cupom, const QString& termino) {
    CorLog(memo, ui::clBlack);
    RegistrarLogNFCe(QStringLiteral(" "), memo, id_cupom);
    RegistrarLogNFCe(termino, memo, id_cupom);
    RegistrarLogNFCe(kTracos, memo, id_cupom);
}

QString TF_eDoc::ResolverNoManagerNFCe(const QString& chave, TTipoEnvioNFCe tipo) {
    // The request blocks the thread, so pending window messages are handled before and after it.
    // Other event handlers can therefore run at these two points.
    ui::Application::Instance().ProcessMessages();
    const QString resposta = enviaFormularioManager(
        QStringLiteral("/ManagerAPIWeb/") + TipoCupomManager(tipo) + QStringLiteral("/resolve"),
        {{QStringLiteral("chaveNota"), chave}});
    ui::Application::Instance().ProcessMessages();
    return resposta;
}

// Consults the coupon, asks the manager to resolve it if it is still open, then consults again and
// applies the outcome. Returns the manager's reply, or an empty string if the resolve was not
// reached or got no answer.
QString TF_eDoc::ResolverNFCe(double id_cupom, const QString& chave, ui::RichEdit* memo, TTipoEnvioNFCe tipo) {
    auto log = [&](const QString& linha) { RegistrarLogNFCe(linha, memo, id_cupom); };
    QString resposta;
    log(kTracos);
    log(QStringLiteral("Consultando a ") + DocumentoCupom(tipo) + QStringLiteral("..."));
    try {
        TRetornoManager retorno;
        ConsultarSituacaoNFCe(chave, tipo, retorno, id_cupom);
        static const QStringList resolviveis = {QStringLiteral("P"), QStringLiteral("REGISTRADA"),
                                                QStringLiteral("ENVIADA"), QStringLiteral("RECEBIDA"),
                                                QStringLiteral("REJEITADA")};
        if (!resolviveis.contains(retorno.situacao)) {
            log(QStringLiteral("Somente os Cupons com a situação em: Processamento, Registrado, Enviado ou Recebido podem "
                               "ser resolvidos!"));
        } else {
            log(QStringLiteral("Resolvendo..."));
            const QString bruta = ResolverNoManagerNFCe(chave, tipo);
            // Assigned before the check on the next line, so the reply is returned even when that
            // check throws. TratarRejeicaoManagerNFCe depends on this to see the rejection text.
            // The check itself gets the raw reply.
            resposta = TF_SAT::ReplaceCaracteres(bruta);
            validaException(bruta);
            // A second structure, so that nothing from the first consultation survives in fields
            // the new reply leaves out.
            TRetornoManager resolvido;
            ConsultarSituacaoNFCe(chave, tipo, resolvido, id_cupom);
            AplicarSituacaoCupom(resolvido, memo, tipo);
            log(resolvido.descricaoRetorno);
        }
    } catch (const net::ENetError& e) {
        // No reply is no answer of the manager: the coupon stays as it is, to be resolved again.
        const QString erro = QString::fromUtf8(e.what());
        // Without an answer nothing is known of the manager's state, so a stand-by noted earlier
        // is dropped.
        exceptionStandBy = false;
        logCupom(memo, id_cupom, ui::clRed, QStringLiteral("   Sem resposta do Manager e-Doc: ") + erro);
        CorLog(memo, ui::clBlack);
    } catch (const std::exception& e) {
        const QString erro = QString::fromUtf8(e.what());
        log(QStringLiteral("   ") + erro);
        exceptionStandBy = erro.contains(QLatin1String("EspdManNFCeStandByException"), Qt::CaseInsensitive);
        // Discarding has its own try, so that a failure there is logged and the return to
        // digitação below is still attempted.
        try {
            // No discard when the manager has no such document, is in contingency or is in
            // stand-by. The coupon still goes back to digitação in these three cases.
            if (!erro.contains(QLatin1String("EspdManNFCeHandleNotFoundException")) &&
                !erro.contains(QStringLiteral("O ManagerEdoc está em modo de contingência")) &&
                !erro.contains(QLatin1String("EspdManNFCeStandByException")))
                DescartarNFCe(id_cupom, chave, memo, tipo);
        } catch (const std::exception& d) {
            log(QStringLiteral("   ") + QString::fromUtf8(d.what()));
        }
        try {
            SetarCupomDigitacao(id_cupom);
        } catch (const std::exception& d) {
            log(QStringLiteral("   ") + QString::fromUtf8(d.what()));
        }
    }
    log(kTracos);
    return resposta;
}

// Consults and logs without changing the coupon; the caller decides what to do with the result. An
// exception passes through to the caller and leaves the log block without its closing lines.
TRetornoManager TF_eDoc::ConsultarNFCe(double id_cupom, const QString& chave, ui::RichEdit* memo, TTipoEnvioNFCe tipo) {
    auto log = [&](const QString& linha) { RegistrarLogNFCe(linha, memo, id_cupom); };
    log(kTracos);
    log(QStringLiteral("Consultando NFCe..."));
    log(QStringLiteral("   Aguardando retorno da SEFAZ..."));
    TRetornoManager retorno;
    ConsultarSituacaoNFCe(chave, tipo, retorno, id_cupom);
    log(QStringLiteral("   ") + retorno.descricaoRetorno);
    log(QStringLiteral("Término da Consulta."));
    log(kTracos);
    return retorno;
}

void TF_eDoc::TratarRejeicaoManagerNFCe(const QString& retorno, double id_cupom) {
    const QString maiusculo = retorno.toUpper();
    // The reply is put in upper case first, so the texts compared must be in capitals too. Any
    // other reply leaves the coupon alone.
    if (!maiusculo.contains(QLatin1String("DATA-HORA DE EMISSAO ATRASADA")) &&
        !maiusculo.contains(QLatin1String("ESPDMANNFCESTANDBYEXCEPTION")))
        return;
    data::Query Q(&BancoCupom());
    // The block commits by itself, and the second condition limits the update to a coupon whose
    // mark is still 1.
    Q.SQL().Add(QStringLiteral("BEGIN UPDATE VELDA_PDV.CUPOM SET RESOLVER_CONTINGENCIA_OFFLINE = 0 WHERE ID_CUPOM = :ID "
                               "AND RESOLVER_CONTINGENCIA_OFFLINE = 1; COMMIT; END;"));
    Q.ParamByName(QStringLiteral("ID"))->SetAsFloat(id_cupom);
    Q.ExecSQL();
}

// Brings a pending coupon into line with what the manager knows of it: update the system, resolve
// the document, or send it again. True means authorised on the first two paths, while the others
// follow their own rules below.
bool TF_eDoc::ReenviarNFCe(double id_cupom, ui::RichEdit* memo, const TFormaEmissao& forma, const QString& usuario,
                           TTipoEnvioNFCe tipo, int docPendente) {
    auto log = [&](const QString& linha) { RegistrarLogNFCe(linha, memo, id_cupom); };
    abreStatusCupom(id_cupom);
    const QString chave = Q_StatusCupom.FieldByName(QStringLiteral("CHAVE_ACESSO"))->AsString();
    // Without an access key there is nothing to consult.
    if (chave.trimmed().isEmpty()) return false;
    // Copied now because EnviarNFCe and other steps reopen the shared query; the decisions at the
    // end need the values from before them.
    const QString situacaoCupom = situacaoStatusCupom();
    const QString ignorado = Q_StatusCupom.FieldByName(QStringLiteral("SITUACAO_CUPOM_IGNORADO"))->AsString();
    TRetornoManager retorno;
    ConsultarSituacaoNFCe(chave, tipo, retorno, id_cupom);
    const QString& s = retorno.situacao;
    if (s == QLatin1String("A")) {
        if (situacaoCupom != QLatin1String("A")) {
            log(QStringLiteral("O Cupom está AUTORIZADO na SEFAZ e no sistema não. Será feita a atualização da situação "
                               "no sistema."));
            SetarCupomAutorizado(retorno);
            log(QStringLiteral("Atualização realizada!"));
            log(retorno.descricaoRetorno);
        }
        return true;
    }
    if (s == QLatin1String("C")) {
        log(QStringLiteral("O Cupom está CANCELADO na SEFAZ e no sistema não. Será feita a atualização da situação no "
                           "sistema."));
        if (situacaoCupom != QLatin1String("C")) {
            // The cancellation is committed right away, before the log reports the update as done.
            SetarCupomCancelado(retorno.dataCancelamento, QStringLiteral("Cancelamento da NFCe"), usuario, id_cupom);
            BancoCupom().CommitAtOnce();
            log(QStringLiteral("Atualização realizada!"));
            log(retorno.descricaoRetorno);
        }
        return false;
    }
    if (s == QLatin1String("RECEBIDA") || s == QLatin1String("ENVIADA") || s == QLatin1String("REGISTRADA") ||
        s == QLatin1String("P")) {
        // ResolverNFCe handles its own errors and returns just text, so the situation is consulted
        // and applied again afterwards to learn the real outcome.
        const QString resposta = ResolverNFCe(id_cupom, chave, memo, tipo);
        if (docPendente == 1) TratarRejeicaoManagerNFCe(resposta, id_cupom);
        TRetornoManager novo;
        ConsultarSituacaoNFCe(chave, tipo, novo, id_cupom);
        AplicarSituacaoCupom(novo, memo, tipo);
        return novo.situacao == QLatin1String("A");
    }
    // Reached with settled codes such as D or G. The coupon is not updated here; the result tells
    // whether the new description mentions an exception.
    if (!s.isEmpty()) {
        TRetornoManager novo;
        ConsultarSituacaoNFCe(chave, tipo, novo, id_cupom);
        log(novo.descricaoRetorno);
        return !novo.descricaoRetorno.contains(QLatin1String("EXCEPTION"), Qt::CaseInsensitive);
    }
    // The manager does not know the coupon.
    if (situacaoCupom == QLatin1String("P")) SetarCupomDigitacao(id_cupom);
    if (ignorado != QLatin1String("N") || situacaoCupom != QLatin1String("I")) return EnviarNFCe(id_cupom, memo, forma, tipo);
    SetarCupomNaoTransmitido(id_cupom);
    log(QStringLiteral("Documento Não encontrado. Cupom foi ANULADA"));
    return false;
}
