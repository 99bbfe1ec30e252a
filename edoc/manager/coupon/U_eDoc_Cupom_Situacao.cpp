// TF_eDoc for a point-of-sale caller: the coupon's situation, protocols and dates, the stored batch and
// replies, the operation log, the server's date and the cash-closing check. Every statement runs on
// the coupon's connection; the setters commit at once, except the cancellation mark, which belongs to
// the cancellation's transaction.

#include <QStringDecoder>
#include <QStringEncoder>
#include <QTextEdit>

#include "core/U_DataModule_Library.h"
#include "core/U_VELDA.h"
#include "edoc/manager/U_eDoc.h"
#include "edoc/manager/coupon/U_eDoc_Cupom_Comum.h"
#include "platform/data/Database.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/RichEdit.h"
#include "platform/rtl/Relogio.h"

// Returns the text as it will look once stored in windows-1252, so what is written matches what
// can be read back.
QString TextoAnsi(const QString& texto) {
    // The CLOB columns keep the Windows ANSI code page: what it cannot hold is lost there as well.
    QStringDecoder decodificador("windows-1252");
    // Without that codec the text is limited to Latin-1, which is narrower: the euro sign, present
    // in windows-1252, becomes "?" here.
    if (!decodificador.isValid()) {
        QString latin;
        for (const QChar c : texto) latin += c.unicode() < 256 ? c : QLatin1Char('?');
        return latin;
    }
    QStringEncoder inteiro("windows-1252");
    const QByteArray direto = inteiro.encode(texto);
    // Usual case: the whole text survives the round trip and is returned unchanged, without the
    // slower loop.
    if (!inteiro.hasError() && decodificador.decode(direto) == texto) return texto;
    QByteArray bytes;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        // A character the code page lacks is stored as "?", as the ANSI conversion does.
        const qsizetype tamanho = texto.at(i).isHighSurrogate() && i + 1 < texto.size() ? 2 : 1;
        // A new encoder for each character keeps an error from carrying over to the next. A
        // surrogate pair is encoded as one character, so "a", an emoji and "b" give "a?b" with a
        // single question mark.
        QStringEncoder um("windows-1252");
        const QByteArray b = um.encode(texto.mid(i, tamanho));
        bytes += (b.isEmpty() || um.hasError()) ? QByteArray("?") : b;
        i += tamanho - 1;
    }
    return decodificador.decode(bytes);
}

// Sets the format at the end of the memo for the text added next, so call it just before adding a
// line. Black is written in regular weight, any other colour in bold.
void CorLog(ui::RichEdit* memo, ui::TColor cor) {
    if (!memo) return;
    memo->SetSelStart(memo->GetTextLen());
    memo->SelAttributes.Color = cor;
    memo->SelAttributes.Style = cor == ui::clBlack ? ui::FontStyles(0) : ui::FontStyles(ui::fsBold);
}

namespace {

// Runs one statement and puts the caller's prefix before any error text. The SQL is set before
// binds is called, since the parameters are looked up by name in it.
void ExecutaBloco(data::Database& banco, const QString& sql, const std::function<void(data::Query&)>& binds,
                  const QString& prefixoErro) {
    try {
        data::Query Q(&banco);
        Q.SQL().Add(sql);
        binds(Q);
        Q.ExecSQL();
    } catch (const std::exception& e) {
        throw rtl::Exception(prefixoErro + QString::fromUtf8(e.what()));
    }
}

}  // namespace

// The coupon is found through retorno.id_documento, so the caller must fill that in before the
// reply gets here.
void TF_eDoc::SetarCupomAutorizado(const TRetornoManager& retorno) {
    QDateTime autorizacao =
        QDateTime::fromString(retorno.dataAutorizacao.trimmed(), QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    // An empty date, or one not written exactly as dd/MM/yyyy HH:mm:ss, is replaced by the current
    // time, so an authorized coupon doesn't stay without a date. AtualizarDataEmissaoCupom uses
    // that column to tell authorized coupons apart.
    if (retorno.dataAutorizacao.trimmed().isEmpty() || !autorizacao.isValid()) autorizacao = rtl::AgoraLocal();
    ExecutaBloco(
        BancoCupom(),
        QStringLiteral("BEGIN UPDATE VELDA_PDV.CUPOM SET SITUACAO = 'A', NUMERO_PROTOCOLO = :PROTOCOLO, "
                       "DATA_AUTORIZACAO = :DATA, CHAVE_ACESSO = :CHAVE WHERE ID_CUPOM = :ID; COMMIT; END;"),
        [&](data::Query& Q) {
            Q.ParamByName(QStringLiteral("PROTOCOLO"))->SetAsString(retorno.protocolo);
            Q.ParamByName(QStringLiteral("DATA"))->SetAsDateTime(autorizacao);
            Q.ParamByName(QStringLiteral("CHAVE"))->SetAsString(retorno.chaveAcesso);
            Q.ParamByName(QStringLiteral("ID"))->SetAsFloat(retorno.id_documento);
        },
        QStringLiteral("Ocorreu o seguinte erro ao atualizar a NFCe com autorizada: "));
}

namespace {

// The letter is joined into the SQL text, so pass only constants, as the setters below do; the id
// is bound. The COMMIT closes the session's open transaction, so calling this during a
// cancellation would make its mark permanent.
void SetaSituacao(data::Database& banco, double id_cupom, const char* letra, const QString& prefixoErro) {
    ExecutaBloco(
        banco,
        QStringLiteral("BEGIN UPDATE VELDA_PDV.CUPOM SET SITUACAO = '") + QLatin1String(letra) +
            QStringLiteral("' WHERE ID_CUPOM = :ID; COMMIT; END;"),
        [&](data::Query& Q) { Q.ParamByName(QStringLiteral("ID"))->SetAsFloat(id_cupom); }, prefixoErro);
}

}  // namespace

void TF_eDoc::SetarCupomDenegado(double id_cupom) {
    SetaSituacao(BancoCupom(), id_cupom, "G", QStringLiteral("Problemas ao setar a situação da NFCe para Denegada!\r"));
}

void TF_eDoc::SetarCupomDigitacao(double id_cupom) {
    SetaSituacao(BancoCupom(), id_cupom, "D", QStringLiteral("Problemas ao setar a situação da NFCe para Digitação\r"));
}

void TF_eDoc::SetarCupomProcessamento(double id_cupom) {
    SetaSituacao(BancoCupom(), id_cupom, "P",
                 QStringLiteral("Problemas ao setar a situação da NFCe para Em Processamento!\r"));
}

void TF_eDoc::SetarCupomNaoTransmitido(double id_cupom) {
    SetaSituacao(BancoCupom(), id_cupom, "B",
                 QStringLiteral("Problemas ao setar a situação da NFCe para Não Transmitido\r"));
}

void TF_eDoc::SetarCupomCancelado(const QString& dataCancelamento, const QString& motivo, const QString& usuario,
                                  double id_cupom) {
    // Inside the caller's transaction: no commit here.
    data::Query Q(&BancoCupom());
    // Both updates run in one block and stay pending until the caller commits or rolls back. The
    // date must come as DD/MM/YYYY HH24:MI:SS or TO_DATE raises an error. Receipts are marked as
    // not sent only when an active payment form with SEFAZ code '05' exists.
    Q.SQL().Add(QStringLiteral(
        "BEGIN UPDATE VELDA_PDV.CUPOM SET SITUACAO = 'C', CANCELAMENTO_DATA = TO_DATE(:DATA, 'DD/MM/YYYY HH24:MI:SS'), "
        "CANCELAMENTO_MOTIVO = :MOTIVO, CANCELAMENTO_USER = :USUARIO, SITUACAO_WS_OFFLINE = 'P' WHERE ID_CUPOM = :ID; "
        "UPDATE VELDA_PDV.CUPOM_RECEBIMENTO SET RECEBIMENTO_ENVIADO = 0 WHERE ID_CUPOM = :ID AND EXISTS (SELECT 1 FROM "
        "VELDA_PDV.FORMA_PAGAMENTO F WHERE F.ATIVO = 1 AND F.CODIGO_FORMA_PGTO_SEFAZ = '05'); END;"));
    Q.ParamByName(QStringLiteral("DATA"))->SetAsString(dataCancelamento);
    Q.ParamByName(QStringLiteral("MOTIVO"))->SetAsString(motivo);
    Q.ParamByName(QStringLiteral("USUARIO"))->SetAsString(usuario);
    Q.ParamByName(QStringLiteral("ID"))->SetAsFloat(id_cupom);
    Q.ExecSQL();
}

// The block commits, and with it anything pending in the session, such as the mark from
// SetarCupomCancelado. Call it only once the cancellation has been accepted.
void TF_eDoc::GravarProtocoloCancelamentoCupom(const QString&, const QString& protocolo, double id_cupom) {
    try {
        // Opens the cancellation query when it is closed or has no row; a query that already holds
        // a row is left as it is.
        if (!Q_CancelamentoCupom.Active() || Q_CancelamentoCupom.IsEmpty()) {
            Q_CancelamentoCupom.Close();
            Q_CancelamentoCupom.SetDatabase(&BancoCupom());
            Q_CancelamentoCupom.SQL().SetText(QString::fromUtf8(kSqlCancelamentoCupom));
            Q_CancelamentoCupom.ParamByName(QStringLiteral("ID_CUPOM"))->SetAsFloat(id_cupom);
            Q_CancelamentoCupom.Open();
        }
        data::Query Q(&BancoCupom());
        Q.SQL().Add(QStringLiteral(
            "BEGIN UPDATE VELDA_PDV.CUPOM SET CANCELAMENTO_PROTOCOLO = :PROTOCOLO WHERE ID_CUPOM = :ID; COMMIT; END;"));
        Q.ParamByName(QStringLiteral("PROTOCOLO"))->SetAsString(protocolo);
        Q.ParamByName(QStringLiteral("ID"))->SetAsFloat(id_cupom);
        Q.ExecSQL();
    } catch (const std::exception& e) {
        throw rtl::Exception(QStringLiteral("Ocorreu o seguinte erro ao atualizar no banco de dados o XML de cancelamento: ") +
                             QString::fromUtf8(e.what()));
    }
}

void TF_eDoc::AtualizarDataEmissaoCupom(double id_cupom) {
    data::Query Q(&BancoCupom());
    // Only coupons not yet authorized and issued in the server's current month are changed. The
    // comparison includes the year, so a coupon from last month, or from the same month a year
    // ago, keeps its date.
    Q.SQL().Add(QStringLiteral(
        "BEGIN UPDATE VELDA_PDV.CUPOM SET DATA_EMISSAO = CURRENT_DATE WHERE ID_CUPOM = :ID AND DATA_AUTORIZACAO IS NULL "
        "AND TO_CHAR(DATA_EMISSAO, 'MMYYYY') = TO_CHAR(SYSDATE, 'MMYYYY'); COMMIT; END;"));
    Q.ParamByName(QStringLiteral("ID"))->SetAsFloat(id_cupom);
    Q.ExecSQL();
}

void TF_eDoc::GravarXMLRetornoSefaz(const QString& xml, const QString& retorno, double id_cupom) {
    ExecutaBloco(
        BancoCupom(),
        QStringLiteral("BEGIN UPDATE VELDA_PDV.CUPOM SET XML_SEFAZ = :XML, RETORNO_SEFAZ = :RETORNO WHERE ID_CUPOM = :ID; "
                       "COMMIT; END;"),
        [&](data::Query& Q) {
            // The CDATA wrapper is removed before the conversion, so the column holds the bare
            // XML; the reply is stored with its wrapper, if it has one.
            Q.ParamByName(QStringLiteral("XML"))->SetAsString(TextoAnsi(RemoverCDATA(xml)));
            Q.ParamByName(QStringLiteral("RETORNO"))->SetAsString(TextoAnsi(retorno));
            Q.ParamByName(QStringLiteral("ID"))->SetAsFloat(id_cupom);
        },
        QStringLiteral("Ocorreu o seguinte erro ao gravar o XML de retorno: "));
}

QString TF_eDoc::RemoverCDATA(const QString& texto) {
    QString resultado = texto;
    // The nine characters of the CDATA opening are taken from the start of the text, so the
    // wrapper has to come first. The "<" in the search belongs to the XML and stays.
    if (resultado.toUpper().contains(QLatin1String("<![CDATA[<"))) resultado.remove(0, 9);
    // The longer ending goes first: two backslashes, 13 letters and the 3 closing characters make
    // the 18 removed. Taking the plain ending first would leave the delimiter word in the XML.
    qsizetype p = resultado.indexOf(QLatin1String("\\\\linedelimiter]]>"));
    if (p >= 0) resultado.remove(p, 18);
    p = resultado.indexOf(QLatin1String("]]>"));
    if (p >= 0) resultado.remove(p, 3);
    return resultado;
}

QString TF_eDoc::DescricaoSituacaoCupom(const QString& situacao) {
    try {
        data::Query Q(&BancoCupom());
        Q.SQL().Add(QStringLiteral("SELECT SUBSTR(VELDA_PDV.DESCRICAO_SITUACAO(:SITUACAO), 1, 100) DESCRICAO FROM DUAL"));
        Q.ParamByName(QStringLiteral("SITUACAO"))->SetAsString(situacao);
        Q.Open();
        return Q.Fields(0)->AsString();
    } catch (const std::exception& e) {
        // The description is only for display, so a failure warns the user and returns an empty
        // string instead of stopping the caller.
        ui::MessageDlg(QStringLiteral("Ocorreu o seguinte erro ao buscar a situação da NFCe:") + QString::fromUtf8(e.what()),
                       ui::mtWarning, {ui::mbOK});
        return QString();
    }
}

// "Gravar" is a command, not a line: it stores the memo whatever the origin and isn't shown. Other
// lines reach the database only for oePDV and oeThreadEnvio, and nothing is stored for an id of 0
// or less.
void TF_eDoc::RegistrarLogNFCe(const QString& linha, ui::RichEdit* memo, double id_cupom) {
    const bool gravar = linha == QLatin1String("Gravar");
    if ((fOrigemEnvioNota == oePDV || fOrigemEnvioNota == oeThreadEnvio || gravar) && id_cupom > 0) {
        try {
            data::Query Q(&BancoCupom());
            if (memo) {
                // The memo is saved before the new line is added at the end of this method, so the
                // stored copy stops at the previous line. The next call or "Gravar" brings it up
                // to date.
                QString texto = memo->TextEdit()->toHtml();
                if (fOrigemEnvioNota == oeGerenciadoreDOC && gravar) {
                    // The manager's memo goes after the sale's own log.
                    data::Query Q_Log(&BancoCupom());
                    Q_Log.SQL().Add(QStringLiteral("SELECT LOG_OPERACAO_VENDA FROM VELDA_PDV.CUPOM WHERE ID_CUPOM = :ID"));
                    Q_Log.ParamByName(QStringLiteral("ID"))->SetAsFloat(id_cupom);
                    Q_Log.Open();
                    // The hidden editor joins both logs into one valid HTML document; joining the
                    // strings would nest two. As a widget it needs the GUI thread. Each "Gravar"
                    // from the manager appends the whole memo again.
                    QTextEdit oculto;
                    const QString guardado = Q_Log.IsEmpty() ? QString() : Q_Log.Fields(0)->AsString();
                    // A log stored as plain text is loaded as such, which keeps its line breaks.
                    if (Qt::mightBeRichText(guardado))
                        oculto.setHtml(guardado);
                    else
                        oculto.setPlainText(guardado);
                    oculto.append(texto);
                    texto = oculto.toHtml();
                }
                Q.SQL().Add(QStringLiteral("UPDATE VELDA_PDV.CUPOM SET LOG_OPERACAO_VENDA = :LOG WHERE ID_CUPOM = :ID"));
                Q.ParamByName(QStringLiteral("LOG"))->SetAsString(TextoAnsi(texto));
            } else {
                // Without a memo there is no history to save: the column keeps only the latest
                // line.
                Q.SQL().Add(QStringLiteral("UPDATE VELDA_PDV.CUPOM SET LOG_OPERACAO_ENVIO = :LOG WHERE ID_CUPOM = :ID"));
                Q.ParamByName(QStringLiteral("LOG"))->SetAsString(linha);
            }
            Q.ParamByName(QStringLiteral("ID"))->SetAsFloat(id_cupom);
            Q.ExecSQL();
            // Inside a cancellation the log goes with its transaction: committing here would keep a
            // cancellation mark the manager refused.
            BancoCupom().CommitAtOnce();
        } catch (const std::exception& e) {
            // A failed log write is thrown, so it can interrupt the operation being logged.
            throw rtl::Exception(QStringLiteral("Ocorreu o seguinte erro ao tentar gerar o log no banco de dados: ") +
                                 QString::fromUtf8(e.what()));
        }
    }
    if (memo && !gravar) {
        memo->SetSelStart(memo->GetTextLen());
        memo->Lines().Add(QStringLiteral("   ") + linha);
    }
}

QDateTime TF_eDoc::ServerDate() {
    data::Query Q(&BancoCupom());
    Q.SQL().Add(QStringLiteral("SELECT SYSDATE \"Data\" FROM DUAL"));
    Q.Open();
    return Q.Fields(0)->AsDateTime();
}

// Unlike ServerDate, which lets the database error through, this gives the user one fixed message.
QDateTime TF_eDoc::fDataServidor() {
    try {
        return ServerDate();
    } catch (const std::exception&) {
        throw rtl::Exception(QStringLiteral("Erro ao buscar a Data Servidor"));
    }
}

// Looks for a closing of the coupon's own point of sale at or after the coupon's creation. For a
// coupon created at 10:00, a closing at 10:00 counts and one at 09:59 doesn't. An unknown coupon
// gives a count of 0, hence false.
bool TF_eDoc::CaixaFechadoAposCupom(double id_cupom) {
    data::Query Q(&BancoCupom());
    Q.SQL().Add(QStringLiteral(
        "SELECT COUNT(*) QTDE FROM VELDA_PDV.FECHAMENTO F JOIN VELDA_PDV.CUPOM C ON C.SEQUENCIAL_PDV = F.SEQUENCIAL_PDV "
        "WHERE C.ID_CUPOM = :ID AND F.DATA_FECHAMENTO >= C.CRIACAO_DATA"));
    Q.ParamByName(QStringLiteral("ID"))->SetAsFloat(id_cupom);
    Q.Open();
    return Q.Fields(0)->AsInteger() > 0;
}
