// Follow-ups of a loading list's send: carrier e-mails, trip monitoring, SafeTrace, Supplier Pay, card
// sales, the commitment term, the spreadsheet export and the reclassification webhook.

#include <memory>

#include "core/U_DataModule_Library.h"
#include "core/U_Utilitarios.h"
#include "core/U_VELDA.h"
#include "edoc/manager/U_eDoc.h"
#include "integrations/checkout/Cielo.API.Checkout.h"
#include "integrations/monitoring/U_IntegracaoMonitoramentoViagens.h"
#include "integrations/monitoring/U_IntegracaoMonitoramento.h"
#include "integrations/webhooks/Webhooks.API.Reclassificacao.h"
#include "integrations/traceability/U_SafeTrace.h"
#include "printing/documents/U_ImprimeDocumento.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/GridDBGrid.h"
#include "platform/ui/StdCtrls.h"

namespace {

// Builds the SQL of the follow-up queries and runs the steps that work on a selection of notes,
// loading lists or CT-e. The steps share ids through VELDA.CLAUSULA_IN, where a numeric key names
// each set: 1 for the selected documents, 5 and 6 for freight letters, 14 for loading lists, 15
// for authorised notes. A step therefore needs its key filled and its query reopened before it
// reads a row, and montaConsultasFollowups must have set the member queries up first. Most steps
// then walk the rows, call a package or an integration for each and either log a failure or throw
// it on.
const QString kCrLf = QStringLiteral("\r\n");

// An open query keeps the rows of its last run, so after the keys in CLAUSULA_IN or the state of
// the notes change it has to be closed and opened again to see them.
void Reabre(data::Query& q) {
    q.Close();
    q.Open();
}

// The message bytes are taken as UTF-8, so accented Portuguese text reaches the log intact when
// the exception carries it in that encoding.
QString Texto(const std::exception& e) {
    return QString::fromUtf8(e.what());
}

// The loading-list columns the monitoring steps read, over the loading lists the condition selects.
QString SqlRomaneioMonitoramento(const QString& flag, const QString& extras, const QString& romaneios) {
    // Three fragments complete the text: the expression for FLAG, extra columns that must start
    // with their own comma, and the subquery that picks the lists. The multi-argument arg fills
    // them in one pass, so a percent sign inside a fragment is not taken for a marker. A
    // transhipment list reports its master's number: list 120 with TRANSBORDO_CARGA 1 and master
    // 100 comes out as 100, or as 120 when the master is null. The two note counts still use the
    // row's own list. The left join keeps lists that have no carrier.
    return QStringLiteral(
               "SELECT %1 FLAG, R.CODIGO_EMPRESA,\n"
               "       CASE WHEN NVL(R.TRANSBORDO_CARGA, 0) = 1 THEN NVL(R.SEQUENCIAL_ROMANEIO_MESTRE, R.SEQUENCIAL_ROMANEIO)\n"
               "            ELSE R.SEQUENCIAL_ROMANEIO END SEQUENCIAL_ROMANEIO,\n"
               "       NVL(R.POSSUI_ROMANEIO_TRANSBORDO, 0) POSSUI_ROMANEIO_TRANSBORDO,\n"
               "       (SELECT COUNT(*) FROM VELDA_MAT.NOTA_SAIDA S JOIN VELDA_NFE.NOTA_FISCAL N ON N.ID_NOTA_FISCAL = S.ID_NOTA_FISCAL\n"
               "         WHERE S.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO AND (N.SITUACAO = 'G' OR N.SITUACAO IS NULL))\n"
               "       POSSUI_NOTA_PENDENTES,\n"
               "       (SELECT COUNT(*) FROM VELDA_MAT.NOTA_SAIDA S JOIN VELDA_NFE.NOTA_FISCAL N ON N.ID_NOTA_FISCAL = S.ID_NOTA_FISCAL\n"
               "         WHERE S.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO AND N.SITUACAO = 'I') POSSUI_NOTA_APROVADAS,\n"
               "       NVL(R.STATUS_MONITORAMENTO, 'P') STATUS_MONITORAMENTO%2\n"
               "  FROM VELDA_VEN.ROMANEIO R\n"
               "  JOIN VELDA_VEN.PARAMETROS PV ON PV.CODIGO_EMPRESA = R.CODIGO_EMPRESA\n"
               "  LEFT JOIN VELDA_VEN.TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA = R.SEQUENCIAL_TRANSPORTADORA\n"
               " WHERE R.SEQUENCIAL_ROMANEIO IN (%3)\n"
               " ORDER BY R.SEQUENCIAL_ROMANEIO")
        .arg(flag, extras, romaneios);
}

}  // namespace

// Gives each member query its database, name and SQL without opening it; the steps open them later
// with their own parameters. The texts refer to keys of CLAUSULA_IN, so a key renumbered here must
// be renumbered wherever InsereClausulaIn and LimpaClausulaIn use it.
void TF_eDoc::montaConsultasFollowups() {
    auto prepara = [](data::Query& q, const char* nome, const QString& sql) {
        q.SetDatabase(&Data_Base());
        q.SetName(QString::fromLatin1(nome));
        q.SQL().SetText(sql);
    };
    // Every note of the loading lists of the authorised notes (key 15) whose carrier is told by e-mail.
    prepara(Q_Transportadora, "Q_Transportadora",
            QStringLiteral(
                "SELECT S.SEQUENCIAL_ROMANEIO, R.SEQUENCIAL_TRANSPORTADORA, T.ID_AUTO_TEXTO, S.SEQUENCIAL_PEDIDO,\n"
                "       S.NOTA_SAIDA, N.DATA_EMISSAO, N.CHAVE_ACESSO, S.PESO_BRUTO, S.VALOR_TOTAL, R.PLACA_VEICULO,\n"
                "       T.RAZAO_SOCIAL\n"
                "  FROM VELDA_MAT.NOTA_SAIDA S\n"
                "  JOIN VELDA_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = S.SEQUENCIAL_ROMANEIO\n"
                "  JOIN VELDA_VEN.TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA = R.SEQUENCIAL_TRANSPORTADORA\n"
                "  LEFT JOIN VELDA_NFE.NOTA_FISCAL N ON N.ID_NOTA_FISCAL = S.ID_NOTA_FISCAL\n"
                " WHERE NVL(T.ENVIAR_EMAIL_TRANSPORTADORA, 0) = 1\n"
                "   AND S.SEQUENCIAL_ROMANEIO IN (SELECT S2.SEQUENCIAL_ROMANEIO FROM VELDA_MAT.NOTA_SAIDA S2\n"
                "         WHERE S2.ID_NOTA_FISCAL IN (SELECT NUMERO FROM VELDA.CLAUSULA_IN WHERE CHAVE = 15))\n"
                " ORDER BY S.SEQUENCIAL_ROMANEIO DESC, S.NOTA_SAIDA"));
    // At most one text is expected for an ID_AUTO_TEXTO. An empty result means the carrier has no
    // text configured, which EnviarEmailTransportadora reports instead of queuing a message.
    prepara(qryAutoTexto, "qryAutoTexto",
            QStringLiteral("SELECT ASSUNTO, MENSAGEM, ID_PROCESSO_NOTIFICACAO FROM VELDA.AUTO_TEXTO\n"
                           " WHERE ID_AUTO_TEXTO = :ID_AUTO_TEXTO"));
    // Returns one row for each address of the carrier's entity, and the sender and company name
    // repeat on every row. The company is joined by parameter, not through the carrier, so an
    // unknown company code empties the result just as a carrier without addresses does.
    prepara(Q_DadosEmailTransp, "Q_DadosEmailTransp",
            QStringLiteral("SELECT E.MAIL_FATURAMENTO_SAIDA REMETENTE, M.EMAIL DESTINO, E.RAZAO_SOCIAL\n"
                           "  FROM VELDA_VEN.TRANSPORTADORA T\n"
                           "  JOIN VELDA_VEN.ENTIDADE_EMAIL M ON M.ID_ENTIDADE = T.ID_ENTIDADE\n"
                           "  JOIN VELDA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = :codigo_empresa\n"
                           " WHERE T.SEQUENCIAL_TRANSPORTADORA = :sequencial_transportadora\n"
                           " ORDER BY M.ID_ENTIDADE_EMAIL"));
    // Queues a message with ENVIADO 0. TRUNC(SYSDATE) stores the creation day without its time,
    // and the user is the database session's, not a parameter.
    prepara(Q_InserirNotificacao, "Q_InserirNotificacao",
            QStringLiteral("INSERT INTO VELDA.NOTIFICACAO (ID_NOTIFICACAO, ID_PROCESSO_NOTIFICACAO, DATA_CRIACAO,\n"
                           "       USUARIO_CRIACAO, TIPO, REMETENTE, DESTINATARIO, ASSUNTO, MENSAGEM, ENVIADO, TABELA, CHAVE,\n"
                           "       CODIGO_EMPRESA)\n"
                           "VALUES (:ID_NOTIFICACAO, :ID_PROCESSO_NOTIFICACAO, TRUNC(SYSDATE), TRIM(USER), :TIPO, :REMETENTE,\n"
                           "       :DESTINATARIO, :ASSUNTO, :MENSAGEM, 0, :TABELA, :CHAVE, :CODIGO_EMPRESA)"));
    // The shared SQL has no condition on the company's layout, so the statement after this one
    // splices it in by replacing the ORDER BY line. That works by exact text: if the ORDER BY in
    // SqlRomaneioMonitoramento is reworded, the replacement finds nothing and lists of other
    // layouts come through with no error.
    prepara(Q_RomaneioEnvioMonitoramentoViagem, "Q_RomaneioEnvioMonitoramentoViagem",
            SqlRomaneioMonitoramento(QStringLiteral("NVL(PV.UTILIZA_MONITORAMENTO_VIAGEM, 0)"), QString(),
                                     QStringLiteral("SELECT NUMERO FROM VELDA.CLAUSULA_IN WHERE CHAVE = 14")) );
    // Only the companies that monitor their trips through the trip screen ("T" or "A").
    Q_RomaneioEnvioMonitoramentoViagem.SQL().SetText(
        Q_RomaneioEnvioMonitoramentoViagem.SQL().Text().replace(
            QStringLiteral(" ORDER BY R.SEQUENCIAL_ROMANEIO"),
            QStringLiteral("   AND PV.UTILIZA_MONITORAMENTO_VIAGEM = 1 AND PV.LAYOUT_INTEGRACAO IN ('T', 'A')\n"
                           " ORDER BY R.SEQUENCIAL_ROMANEIO")));
    // Here FLAG comes from the carrier, not from the company's parameters, and the lists are those
    // of the notes under key 1. PROTOCOLO_ENVIO_MONI is added for the cancellation, which has to
    // name the trip by the protocol of its sending.
    prepara(Q_RomaneioEnvioXMLMonitoramento, "Q_RomaneioEnvioXMLMonitoramento",
            SqlRomaneioMonitoramento(QStringLiteral("NVL(T.UTILIZA_SISTEMA_MONITORAMENTO, 0)"),
                                     QStringLiteral(", R.PROTOCOLO_ENVIO_MONI"),
                                     QStringLiteral("SELECT S.SEQUENCIAL_ROMANEIO FROM VELDA_MAT.NOTA_SAIDA S WHERE "
                                                    "S.ID_NOTA_FISCAL IN (SELECT NUMERO FROM VELDA.CLAUSULA_IN WHERE CHAVE = 1)")));
    // One note in state 'I' whose client has ATIVO_SAFE_TRACE set is enough to bring its list in,
    // and DISTINCT keeps a list with several such notes to one row, so that it is sent once in a
    // run.
    prepara(Q_RomaneioXMLSafeTrace, "Q_RomaneioXMLSafeTrace",
            QStringLiteral("SELECT DISTINCT S.SEQUENCIAL_ROMANEIO FROM VELDA_MAT.NOTA_SAIDA S\n"
                           "  JOIN VELDA_NFE.NOTA_FISCAL N ON N.ID_NOTA_FISCAL = S.ID_NOTA_FISCAL\n"
                           "  JOIN VELDA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = S.CODIGO_CLIENTE\n"
                           " WHERE S.ID_NOTA_FISCAL IN (SELECT NUMERO FROM VELDA.CLAUSULA_IN WHERE CHAVE = 1)\n"
                           "   AND N.SITUACAO = 'I' AND NVL(C.ATIVO_SAFE_TRACE, 0) = 1\n"
                           " ORDER BY S.SEQUENCIAL_ROMANEIO"));
    // With filtrarAutorizada 0 the state of the note is ignored; with 1 it decides. Emission forms
    // other than 5 need state 'A'. Form 5 also needs 'A' while SUPPLIER_ENVIO_NFE_FSDA is 0 or
    // null, and accepts 'P' as well when it is 1. So a note in 'P' with form 5 passes for a client
    // type with the flag at 1 and is left out at 0. DISTINCT folds the several NOTA_SAIDA rows a
    // note may have into one call.
    prepara(Q_SupplierPayClientes, "Q_SupplierPayClientes",
            QStringLiteral(
                "SELECT DISTINCT N.ID_NOTA_FISCAL, N.ESPECIE || ' ' || N.NUMERO_DOCUMENTO DOCUMENTO\n"
                "  FROM VELDA_NFE.NOTA_FISCAL N\n"
                "  JOIN VELDA_MAT.NOTA_SAIDA S ON S.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL\n"
                "  JOIN VELDA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = S.CODIGO_CLIENTE\n"
                "  JOIN VELDA_FIN.TIPO_ANALISE_CREDITO TA ON TA.ID_TIPO_ANALISE_CREDITO = C.ID_TIPO_ANALISE_CREDITO\n"
                " WHERE N.ID_NOTA_FISCAL IN (SELECT NUMERO FROM VELDA.CLAUSULA_IN WHERE CHAVE = 1)\n"
                "   AND C.FORMA_ANALISE_CREDITO = 2\n"
                "   AND (:filtrarAutorizada = 0\n"
                "        OR (N.SITUACAO = 'A' AND N.FORMA_EMISSAO <> 5)\n"
                "        OR (N.SITUACAO = 'A' AND N.FORMA_EMISSAO = 5 AND NVL(TA.SUPPLIER_ENVIO_NFE_FSDA, 0) = 0)\n"
                "        OR (N.SITUACAO IN ('P', 'A') AND N.FORMA_EMISSAO = 5 AND NVL(TA.SUPPLIER_ENVIO_NFE_FSDA, 0) = 1))\n"
                " ORDER BY N.ID_NOTA_FISCAL"));
    // Finds the note only while there is something to undo: the order holds a transaction code,
    // the note has a cancellation date and SUPPLIER_PAY_DATA_CANCELADA is still null. Once that
    // date is filled, asking again for the same note finds no row and does nothing.
    prepara(Q_SupplierNotaCancelamento, "Q_SupplierNotaCancelamento",
            QStringLiteral("SELECT N.ID_NOTA_FISCAL FROM VELDA_NFE.NOTA_FISCAL N\n"
                           "  JOIN VELDA_MAT.NOTA_SAIDA S ON S.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL\n"
                           "  JOIN VELDA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = S.SEQUENCIAL_PEDIDO\n"
                           "  JOIN VELDA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = S.CODIGO_CLIENTE\n"
                           " WHERE N.ID_NOTA_FISCAL = :id_nota_fiscal AND P.SUPPLIER_CODIGO_TRANSACAO IS NOT NULL\n"
                           "   AND N.DATA_CANCELAMENTO IS NOT NULL AND N.SUPPLIER_PAY_DATA_CANCELADA IS NULL\n"
                           "   AND C.FORMA_ANALISE_CREDITO = 2"));
    // The letters of the selected CT-e (key 1) never printed (key 6) and printed before (key 5).
    const QString cartas = QStringLiteral(
        "SELECT F.SEQUENCIAL_CARTA_FRETE, F.ID_CTE, F.SERIE, F.NUMERO_CARTA_FRETE, F.VALOR_ADIANTAMENTO\n"
        "  FROM VELDA_FIS.CTE_CARTA_FRETE F JOIN VELDA_FIS.CTE C ON C.ID_CTE = F.ID_CTE\n"
        " WHERE F.ID_CTE IN (SELECT NUMERO FROM VELDA.CLAUSULA_IN WHERE CHAVE = 1)\n"
        "   AND NVL(F.ID_ENTIDADE_SUBCONTRATADO, -1) <> NVL(C.ID_EMITENTE, -2)\n"
        "   AND F.ID_CTE IN (SELECT NUMERO FROM VELDA.CLAUSULA_IN WHERE CHAVE = %1)\n"
        " ORDER BY F.SEQUENCIAL_CARTA_FRETE");
    // The different NVL defaults, -1 and -2, decide what happens with nulls. If both the
    // subcontracted entity and the issuer are null, -1 <> -2 is true and the letter stays; with a
    // plain comparison it would be dropped. A letter is left out when both ids are filled and
    // equal.
    prepara(Q_CartaFrete, "Q_CartaFrete", cartas.arg(6));
    // Same text with the other key. A CT-e has to be under key 1 as well as under 5 or 6, so
    // filling one of the latter alone brings no letter.
    prepara(Q_CartaFreteImpressa, "Q_CartaFreteImpressa", cartas.arg(5));
    // State 'A' is part of the condition, so a note that leaves that state disappears at the next
    // opening. The check and the capture both reopen this query, and the capture depends on it to
    // skip notes that no longer qualify.
    prepara(Q_VendasCartao, "Q_VendasCartao",
            QStringLiteral(
                "SELECT DISTINCT N.ID_NOTA_FISCAL, N.ESPECIE || ' ' || N.NUMERO_DOCUMENTO DOCUMENTO, P.SEQUENCIAL_PEDIDO,\n"
                "       EC.TIPO_INTEGRACAO_API, N.VALOR_TOTAL\n"
                "  FROM VELDA_NFE.NOTA_FISCAL N\n"
                "  JOIN VELDA_MAT.NOTA_SAIDA S ON S.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL\n"
                "  JOIN VELDA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = S.SEQUENCIAL_PEDIDO\n"
                "  JOIN VELDA_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = P.ID_ESPECIE_COBRANCA\n"
                " WHERE N.ID_NOTA_FISCAL IN (SELECT NUMERO FROM VELDA.CLAUSULA_IN WHERE CHAVE = 1)\n"
                "   AND N.SITUACAO = 'A' AND EC.TIPO = 'CT' AND EC.TIPO_INTEGRACAO_API = 1\n"
                " ORDER BY N.ID_NOTA_FISCAL"));
    // The newest event comes first and the card check reads just that row. A status outside 1 to
    // 7, or a null one, is described as 'Chargeback', the default of the DECODE.
    prepara(Q_HistoricoTransacaoCartao, "Q_HistoricoTransacaoCartao",
            QStringLiteral(
                "SELECT H.VIGENCIA_AUTORIZACAO, H.VALOR, H.STATUS,\n"
                "       DECODE(H.STATUS, 1, 'Pendente', 2, 'Pago', 3, 'Negado', 4, 'Expirado', 5, 'Cancelado',\n"
                "              6, 'Não Finalizado', 7, 'Autorizado', 'Chargeback') DESCRICAO_STATUS,\n"
                "       H.BANDEIRA, H.CODIGO_AUTORIZACAO, H.DATA_EVENTO, H.DATA\n"
                "  FROM VELDA_VEN.HISTORICO_TRANSACAO_CARTAO H\n"
                " WHERE H.SEQUENCIAL_PEDIDO = :sequencial_pedido AND H.OPERACAO = 'F'\n"
                " ORDER BY H.DATA DESC"));
}

// ---------------------------------------------------------------- carrier e-mails

void TF_eDoc::EnviarEmailTransportadora(data::Query& selecao) {
    // Key 15 is emptied first because it may still hold the notes of an earlier call, whose
    // carriers would be written to again. The messages built below cover every note of the lists
    // found, including notes that were not in the selection.
    LimpaClausulaIn(15);
    for (selecao.First(); !selecao.Eof(); selecao.Next())
        if (selecao.FieldByName(QStringLiteral("SITUACAO"))->AsString() == QLatin1String("A"))
            InsereClausulaIn(15, selecao.FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsFloat());
    // The selection is the session's own: committed before the carriers are read from it.
    Data_Base().CommitAtOnce();
    // Rows arrive ordered by list, which the grouping below relies on: it closes a message when
    // the next row has another list number, so a list whose rows were scattered would be split
    // over several messages.
    Reabre(Q_Transportadora);
    if (Q_Transportadora.IsEmpty()) return;

    // The company and the note key are fixed once for the whole run, so all notifications queued
    // here carry the same CHAVE and CODIGO_EMPRESA whatever list they describe. Without a selected
    // note the screen's own company is used and the key stays empty.
    const bool comNota = selecao.Active() && !selecao.IsEmpty();
    const QVariant empresa = comNota ? selecao.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value() : QVariant(vCodigoEmpresa);
    const QString chave = comNota ? selecao.FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsString() : QString();

    exibirLog(QStringLiteral("Enviando e-mail para Transportadora ..."), ui::clBlack);
    // Zero means that no message is open. The next row then loads the text and the addresses
    // afresh; any other value means the row is added to the message in progress.
    double romaneioAtual = 0;
    QString listaNotas, assunto, mensagem, transportadora;
    int contador = 0;
    // Takes the text by value and returns the changed copy, so the caller's template survives.
    // Matching ignores case, and every occurrence of the mark is replaced: <PLACA_VEICULO> works
    // as well as <placa_veiculo>.
    auto substitui = [](QString texto, const QString& marca, const QString& valor) {
        return texto.replace(marca, valor, Qt::CaseInsensitive);
    };
    Q_Transportadora.First();
    while (!Q_Transportadora.Eof()) {
        const double romaneio = Q_Transportadora.FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->AsFloat();
        // Runs at the first row of each message, not of each list: a list split over two messages
        // passes here twice, since the counter is closed together with romaneioAtual. Text and
        // addresses are both tied to the carrier of this row.
        if (romaneioAtual == 0) {
            qryAutoTexto.Close();
            qryAutoTexto.ParamByName(QStringLiteral("ID_AUTO_TEXTO"))
                ->SetValue(Q_Transportadora.FieldByName(QStringLiteral("ID_AUTO_TEXTO"))->Value());
            qryAutoTexto.Open();
            Q_DadosEmailTransp.Close();
            Q_DadosEmailTransp.ParamByName(QStringLiteral("codigo_empresa"))->SetValue(empresa);
            Q_DadosEmailTransp.ParamByName(QStringLiteral("sequencial_transportadora"))
                ->SetValue(Q_Transportadora.FieldByName(QStringLiteral("SEQUENCIAL_TRANSPORTADORA"))->Value());
            Q_DadosEmailTransp.Open();
            const QString placa = Q_Transportadora.FieldByName(QStringLiteral("PLACA_VEICULO"))->AsString();
            const QString empresaNome = Q_DadosEmailTransp.FieldByName(QStringLiteral("RAZAO_SOCIAL"))->AsString();
            const QString transportadoraNome = Q_Transportadora.FieldByName(QStringLiteral("RAZAO_SOCIAL"))->AsString();
            const QString romaneioTexto = Q_Transportadora.FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->AsString();
            // Fills the marks that have one value for the whole message. <lista_dados_notas> is
            // left in place on purpose, because its content is known only when the block of notes
            // is complete.
            auto preenche = [&](QString texto) {
                texto = substitui(texto, QStringLiteral("<placa_veiculo>"), placa);
                texto = substitui(texto, QStringLiteral("<sequencial_romaneio>"), romaneioTexto);
                texto = substitui(texto, QStringLiteral("<razao_social_empresa>"), empresaNome);
                return substitui(texto, QStringLiteral("<razao_social_transportadora>"), transportadoraNome);
            };
            assunto = preenche(qryAutoTexto.FieldByName(QStringLiteral("ASSUNTO"))->AsString());
            mensagem = preenche(qryAutoTexto.FieldByName(QStringLiteral("MENSAGEM"))->AsString());
        }
        // The note is joined with a left join, so the issue date can be missing; an invalid date
        // is printed as an empty text instead of being formatted.
        const QDateTime emissao = Q_Transportadora.FieldByName(QStringLiteral("DATA_EMISSAO"))->AsDateTime();
        listaNotas += QStringLiteral("     Pedido: ") + Q_Transportadora.FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->AsString() +
                      kCrLf + QStringLiteral("     Nota: ") + Q_Transportadora.FieldByName(QStringLiteral("NOTA_SAIDA"))->AsString() +
                      kCrLf + QStringLiteral("     Data: ") +
                      (emissao.isValid() ? emissao.toString(QStringLiteral("dd/MM/yyyy")) : QString()) + kCrLf +
                      QStringLiteral("     Chave de Acesso: ") +
                      Q_Transportadora.FieldByName(QStringLiteral("CHAVE_ACESSO"))->AsString() + kCrLf +
                      QStringLiteral("     Peso Bruto: ") + Q_Transportadora.FieldByName(QStringLiteral("PESO_BRUTO"))->AsString() +
                      QStringLiteral(" Kg ") + kCrLf + QStringLiteral("     Valor Total: R$ ") +
                      Q_Transportadora.FieldByName(QStringLiteral("VALOR_TOTAL"))->AsString() + kCrLf + kCrLf;
        // List and carrier are saved before Next because the block is closed with the cursor
        // already on the following row, whose list and carrier may be different.
        romaneioAtual = romaneio;
        transportadora = Q_Transportadora.FieldByName(QStringLiteral("RAZAO_SOCIAL"))->AsString();
        ++contador;
        Q_Transportadora.Next();

        // The end has to be tested before the field is read, since there is no next row to compare
        // with after the last one. The short circuit in the line below depends on it.
        const bool fim = Q_Transportadora.Eof();
        const bool outroRomaneio =
            !fim && Q_Transportadora.FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->AsFloat() != romaneioAtual;
        // A message closes at the end of the rows, at a change of list or at its tenth note. A
        // list of 12 notes continues through 9, closes at the 10th and puts the remaining 2 in a
        // second message.
        if (!fim && !outroRomaneio && contador <= 9) continue;
        // The mark tells the carrier that another message follows, so it is added only if the same
        // list has more rows. A list of exactly 10 notes ends on a change of list or on the last
        // row and goes without it.
        if (!fim && !outroRomaneio && contador == 10) listaNotas += QStringLiteral("CONTINUE...");
        contador = 0;
        const QString texto = substitui(mensagem, QStringLiteral("<lista_dados_notas>"), listaNotas);
        // Fixed notation with no decimals is needed because the number is a double: the default
        // format keeps six significant digits and would turn 1234567 into 1.23457e+06.
        const QString romaneioTexto = QString::number(romaneioAtual, 'f', 0);
        // A missing text or address is logged and the loop goes on, so one carrier that is not
        // configured doesn't keep the others from being notified.
        if (qryAutoTexto.IsEmpty()) {
            exibirLog(QStringLiteral("Texto de E-mail da Transportadora (") + transportadora +
                          QStringLiteral(") não configurado!"),
                      ui::clBlack);
        } else if (Q_DadosEmailTransp.IsEmpty()) {
            exibirLog(QStringLiteral("Nenhum e-mail da Transportadora (") + transportadora + QStringLiteral(") configurado!"),
                      ui::clBlack);
        } else {
            // Becomes true once at least one address was queued. The success line is then logged
            // once for the message, even if another address failed.
            bool enfileirado = false;
            for (Q_DadosEmailTransp.First(); !Q_DadosEmailTransp.Eof(); Q_DadosEmailTransp.Next()) {
                // Each address has its own try and its own commit: a failure on the second of
                // three leaves the first one queued and still lets the third be tried.
                try {
                    // The statement object is reused, so the parameters are all set again on each
                    // pass, and every address takes a new number from the sequence because it gets
                    // its own row.
                    Q_InserirNotificacao.ParamByName(QStringLiteral("ID_NOTIFICACAO"))
                        ->SetAsFloat(ProximoSequencial(QStringLiteral("VELDA.SQ_NOTIFICACAO")));
                    Q_InserirNotificacao.ParamByName(QStringLiteral("ID_PROCESSO_NOTIFICACAO"))
                        ->SetValue(qryAutoTexto.FieldByName(QStringLiteral("ID_PROCESSO_NOTIFICACAO"))->Value());
                    Q_InserirNotificacao.ParamByName(QStringLiteral("TIPO"))->SetAsString(QStringLiteral("E"));
                    Q_InserirNotificacao.ParamByName(QStringLiteral("REMETENTE"))
                        ->SetAsString(Q_DadosEmailTransp.FieldByName(QStringLiteral("REMETENTE"))->AsString());
                    Q_InserirNotificacao.ParamByName(QStringLiteral("DESTINATARIO"))
                        ->SetAsString(Q_DadosEmailTransp.FieldByName(QStringLiteral("DESTINO"))->AsString());
                    Q_InserirNotificacao.ParamByName(QStringLiteral("ASSUNTO"))->SetAsString(assunto);
                    Q_InserirNotificacao.ParamByName(QStringLiteral("MENSAGEM"))->SetAsString(texto);
                    Q_InserirNotificacao.ParamByName(QStringLiteral("TABELA"))
                        ->SetAsString(QStringLiteral("VELDA_NFE.NOTA_FISCAL"));
                    Q_InserirNotificacao.ParamByName(QStringLiteral("CHAVE"))->SetAsString(chave);
                    Q_InserirNotificacao.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetValue(empresa);
                    Q_InserirNotificacao.ExecSQL();
                    Data_Base().CommitAtOnce();
                    enfileirado = true;
                } catch (const std::exception&) {
                    exibirLog(QStringLiteral("Erro ao enviar email. Verifique os dados do Remetente e/ou Destinatário"),
                              ui::clBlack);
                }
            }
            if (enfileirado)
                exibirLog(QStringLiteral("E-mail do Romaneio (") + romaneioTexto + QStringLiteral(") enviado para Transportadora (") +
                              transportadora + QStringLiteral(")."),
                          ui::clBlack);
        }
        // Closes the message. Without this reset the next row would skip the loading above and go
        // out with the previous list's subject, plate and addresses; without clearing the notes,
        // they would be repeated in it.
        romaneioAtual = 0;
        listaNotas.clear();
    }
    exibirLog(QStringLiteral("Envio de email para Transportadora finalizado."), ui::clBlack);
}

// ---------------------------------------------------------------- spreadsheet, monitoring, term

void TF_eDoc::btnExportaRomaneioExcelClick(ui::Component&) {
    // Does nothing while the query is closed or empty, so no spreadsheet is started without rows.
    if (Q_Romaneio.Active() && !Q_Romaneio.IsEmpty()) ExportaGridExcel(*cxGridRomaneio);
}

// Sends the trips of the lists under key 14, which must be filled before the call. Each list has
// its own try, so a failure is logged in red and the next list is still sent.
void TF_eDoc::iniciarMonitoramentoViagem() {
    Reabre(Q_RomaneioEnvioMonitoramentoViagem);
    if (!Q_RomaneioEnvioMonitoramentoViagem.IsEmpty()) exibirLog(QStringLiteral("Iniciando Integração"), ui::clBlack);
    data::Query& Q = Q_RomaneioEnvioMonitoramentoViagem;
    for (Q.First(); !Q.Eof(); Q.Next()) {
        const QString romaneio = Q.FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->AsString();
        try {
            const QString status = Q.FieldByName(QStringLiteral("STATUS_MONITORAMENTO"))->AsString();
            // toInt reports through this flag whether the text was a number. It is needed because
            // a failed conversion also gives 0: without it a status such as "A" would be taken for
            // zero and the trip sent.
            bool numero = false;
            const int statusNumero = status.toInt(&numero);
            // A list goes on if its company monitors trips, none of its notes is pending and its
            // status is "P" or a numeric zero. A list with one note in 'G' or with no state is
            // passed over and can be picked up by a later run.
            if (Q.FieldByName(QStringLiteral("FLAG"))->AsInteger() != 1 ||
                Q.FieldByName(QStringLiteral("POSSUI_NOTA_PENDENTES"))->AsInteger() > 0 ||
                !(status == QLatin1String("P") || (numero && statusNumero == 0)))
                continue;
            exibirLog(QString(), ui::clBlack);
            // The integration form is driven without being shown. Company and list are assigned
            // first, then FormShow and the send button's handler are called in the order a user
            // would cause them, so changes in either handler also affect this path.
            auto monitoramento = std::make_unique<TF_IntegracaoMonitoramentoViagens>(this);
            monitoramento->vCodigoEmpresa = int(empresaAtiva());
            monitoramento->vSequencialRomaneio = Q.FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->AsFloat();
            monitoramento->FormShow(*monitoramento);
            monitoramento->btn_EnviaClick(*monitoramento->btn_Envia);
            const QString retorno = monitoramento->memoRetorno->Text();
            // The form gives its outcome through vViagemFaturada, and the same memo text serves
            // both cases: with 1 it is logged in green as the answer, with any other value in red
            // as the error.
            if (monitoramento->vViagemFaturada == 1) {
                exibirLog(QStringLiteral("Envio da Integração Concluída!"), ui::clGreen);
                exibirLog(retorno, ui::clGreen);
            } else {
                exibirLog(QStringLiteral("Erro: ") + retorno, ui::clRed);
            }
        } catch (const std::exception& e) {
            exibirLog(QStringLiteral("Falha ao enviar o integração da Viagem Monitoramento do Romaneio: ") + romaneio +
                          QStringLiteral(". Erro: ") + Texto(e),
                      ui::clRed);
        }
    }
}

// Works on the lists of the notes under key 1. Unlike iniciarMonitoramentoViagem it accepts only
// the status "P", which the query also supplies for a null status, and not a numeric zero.
void TF_eDoc::enviarViagemMonitoramento() {
    Reabre(Q_RomaneioEnvioXMLMonitoramento);
    data::Query& Q = Q_RomaneioEnvioXMLMonitoramento;
    for (Q.First(); !Q.Eof(); Q.Next()) {
        const QString romaneio = Q.FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->AsString();
        try {
            if (Q.FieldByName(QStringLiteral("FLAG"))->AsInteger() != 1 ||
                Q.FieldByName(QStringLiteral("POSSUI_NOTA_PENDENTES"))->AsInteger() > 0 ||
                Q.FieldByName(QStringLiteral("STATUS_MONITORAMENTO"))->AsString() != QLatin1String("P"))
                continue;
            ExibeLogRavex(RichProgresso, QString(), ui::clBlack);
            ExibeLogRavex(RichProgresso, QStringLiteral("Iniciando o envio do XML da Viagem... Romaneio: ") + romaneio,
                          ui::clBlack);
            QString xmlEnvio, xmlRetorno, mensagem;
            // Starts as a failure: the result counts as success only above zero, so a call that
            // returns without setting the code is logged as an error.
            int codigo = -1;
            EnviaViagemRavex(xmlEnvio, xmlRetorno, codigo, mensagem, 1, Q.FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->AsFloat(),
                             int(empresaAtiva()));
            if (codigo <= 0) {
                ExibeLogRavex(RichProgresso, QStringLiteral("Erro: ") + mensagem, ui::clRed);
            } else {
                ExibeLogRavex(RichProgresso, QStringLiteral("Envio do XML Concluído!"), ui::clGreen);
                ExibeLogRavex(RichProgresso, mensagem, ui::clGreen);
            }
        } catch (const std::exception& e) {
            ExibeLogRavex(RichProgresso,
                          QStringLiteral("Falha ao enviar o XML da Viagem Monitoramento do Romaneio: ") + romaneio +
                              QStringLiteral(". Erro: ") + Texto(e),
                          ui::clRed);
        }
    }
}

// Uses the same query as the sending but the opposite states: the trip must be in "A" or "M". A
// list with status "P" is passed over.
void TF_eDoc::cancelarViagemMonitoramento() {
    Reabre(Q_RomaneioEnvioXMLMonitoramento);
    data::Query& Q = Q_RomaneioEnvioXMLMonitoramento;
    for (Q.First(); !Q.Eof(); Q.Next()) {
        const QString romaneio = Q.FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->AsString();
        try {
            const QString status = Q.FieldByName(QStringLiteral("STATUS_MONITORAMENTO"))->AsString();
            // Pending notes and notes in 'I' both hold the cancellation back. With three notes of
            // which two are cancelled and one is still in 'I', POSSUI_NOTA_APROVADAS is 1 and the
            // trip is kept.
            if (Q.FieldByName(QStringLiteral("FLAG"))->AsInteger() != 1 ||
                Q.FieldByName(QStringLiteral("POSSUI_NOTA_PENDENTES"))->AsInteger() > 0 ||
                (status != QLatin1String("A") && status != QLatin1String("M")) ||
                Q.FieldByName(QStringLiteral("POSSUI_NOTA_APROVADAS"))->AsInteger() > 0)
                continue;
            ExibeLogRavex(RichProgresso, QString(), ui::clBlack);
            ExibeLogRavex(RichProgresso, QStringLiteral("Iniciando o cancelamento da Integração da Viagem..."), ui::clBlack);
            QString mensagem, retorno;
            int codigo = -1;
            // The trip is identified by the protocol stored when it was sent, together with the
            // list number. As in the sending, the code begins at -1 and has to come back above
            // zero to count as success.
            CancelaViagemRavex(Q.FieldByName(QStringLiteral("PROTOCOLO_ENVIO_MONI"))->AsInteger(), romaneio, QString(),
                               mensagem, 1, codigo, retorno, int(empresaAtiva()));
            if (codigo <= 0) {
                ExibeLogRavex(RichProgresso, QStringLiteral("Erro: ") + mensagem, ui::clRed);
            } else {
                ExibeLogRavex(RichProgresso, QStringLiteral("Integração Viagem Cancelada! ") + mensagem, ui::clGreen);
                ExibeLogRavex(RichProgresso, mensagem, ui::clGreen);
            }
        } catch (const std::exception& e) {
            ExibeLogRavex(RichProgresso,
                          QStringLiteral("Falha ao enviar o XML da Viagem Monitoramento do Romaneio: ") + romaneio +
                              QStringLiteral(". Erro: ") + Texto(e),
                          ui::clRed);
        }
    }
}

void TF_eDoc::BtnMonitoramentoClick(ui::Component&) {
    // The handler can also be called from code, where a disabled button does not stop it, so the
    // state is tested here too.
    if (!BtnMonitoramento->Enabled()) return;
    if (ui::MessageDlg(QStringLiteral("Confirma o envio do XML Viagem para Monitoramento?"), ui::mtConfirmation,
                       {ui::mbYes, ui::mbNo}) != ui::mrYes)
        return;
    // The selection comes first because enviarViagemMonitoramento takes no argument: its query
    // reads the notes from key 1 when it is reopened.
    selecionarNFe();
    enviarViagemMonitoramento();
}

// Sends each list of the selected notes once. Every list has its own try, so an exception in one
// doesn't prevent the following ones; it leaves the starting line in the log with no closing line
// after it.
void TF_eDoc::enviarSafeTrace() {
    Reabre(Q_RomaneioXMLSafeTrace);
    for (Q_RomaneioXMLSafeTrace.First(); !Q_RomaneioXMLSafeTrace.Eof(); Q_RomaneioXMLSafeTrace.Next()) {
        // A traceability failure never stops the send.
        try {
            const QString romaneio = Q_RomaneioXMLSafeTrace.FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->AsString();
            ExibeLogSafeTrace(RichProgresso, QString(), ui::clBlack);
            ExibeLogSafeTrace(RichProgresso, QStringLiteral("Iniciando o envio do XML da Safe Trace... Romaneio: ") + romaneio,
                              ui::clBlack);
            QString retorno;
            EnviaSafeTrace(retorno, 1, romaneio.toDouble(), int(empresaAtiva()));
            ExibeLogSafeTrace(RichProgresso, QStringLiteral("Envio do XML Concluído!"), ui::clGreen);
        } catch (...) {
        }
    }
}

void TF_eDoc::btnTermoCompromissoClick(ui::Component&) {
    // The parameters are opened just if they are closed. If they are already open, the row in
    // memory is used, even if the document was changed in the database since.
    if (!Q_ParametrosVenda.Active()) abreParametrosVenda(empresaAtiva());
    const QVariant documento =
        Q_ParametrosVenda.IsEmpty() ? QVariant() : Q_ParametrosVenda.FieldByName(QStringLiteral("ID_DOCUMENTO_TERMO_COMPROMISSO"))->Value();
    if (!documento.isValid() || documento.isNull() || documento.toString().trimmed().isEmpty()) {
        ui::MessageDlg(QStringLiteral("É necessário parametrizar o documento referente ao Termo de Compromisso nos "
                                      "Parâmetros Comerciais aba Faturamento. Verifique!"),
                       ui::mtWarning, {ui::mbOK});
        // Abort raises a silent exception, so the handler ends here and the user sees no second
        // message after the warning.
        rtl::Abort();
    }
    selecionarNFe();
    QStringList romaneios;
    // Ten notes of the same list give one entry, so each list appears once in the term. Notes
    // without a list are dropped, and if none has one the method ends without printing.
    data::Query Q(&Data_Base());
    Q.SQL().Add(QStringLiteral("SELECT DISTINCT S.SEQUENCIAL_ROMANEIO FROM VELDA_MAT.NOTA_SAIDA S\n"
                               " WHERE S.ID_NOTA_FISCAL IN (SELECT NUMERO FROM VELDA.CLAUSULA_IN WHERE CHAVE = 1)\n"
                               "   AND S.SEQUENCIAL_ROMANEIO IS NOT NULL ORDER BY S.SEQUENCIAL_ROMANEIO"));
    Q.Open();
    for (; !Q.Eof(); Q.Next()) romaneios << Q.FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->AsString();
    if (romaneios.isEmpty()) return;
    // The form has no owner, so the unique_ptr alone deletes it. All lists go to one printing as a
    // single parameter, one number to a line.
    auto impressao = std::make_unique<TF_ImprimeDocumento>(nullptr);
    impressao->ImprimeDocumentoSemTela(documento.toDouble(),
                                       {{QStringLiteral("SEQUENCIAL_ROMANEIO"), romaneios.join(kCrLf)}},
                                       impressao->B_Visualiza);
}

// ---------------------------------------------------------------- Supplier Pay

namespace {

// A procedure name can't be a bind variable, so it is put into the text, and it has to come from a
// literal in this code as it does in the calls below. The note id is bound. No commit is issued
// here, which lets cancelarFaturamentoSupplierPay wrap the call in a transaction.
void ExecutaSupplierPay(const char* operacao, double id) {
    data::Query Q(&Data_Base());
    Q.SQL().Add(QStringLiteral("BEGIN VELDA_VEN.PKG_SUPPLIER_PAY.%1(:p_id_nota_fiscal); END;").arg(QLatin1String(operacao)));
    Q.ParamByName(QStringLiteral("p_id_nota_fiscal"))->SetAsFloat(id);
    Q.ExecSQL();
}

}  // namespace

// Revalidates regardless of the note's state, hence the filter at 0. The first refusal is thrown
// to the caller and the remaining notes are not tried, unlike the billing and the boletos, which
// log the failure and go on.
void TF_eDoc::validarPreAutorizacaoSupplierPay(data::Query&) {
    Q_SupplierPayClientes.Close();
    Q_SupplierPayClientes.ParamByName(QStringLiteral("filtrarAutorizada"))->SetAsInteger(0);
    Q_SupplierPayClientes.Open();
    for (Q_SupplierPayClientes.First(); !Q_SupplierPayClientes.Eof(); Q_SupplierPayClientes.Next()) {
        exibirLog(QStringLiteral("Supplier Pay - Validando Pré-Autorizações...") +
                      Q_SupplierPayClientes.FieldByName(QStringLiteral("DOCUMENTO"))->AsString(),
                  ui::clBlack);
        try {
            ExecutaSupplierPay("REVALIDARPREAUTORIZACAO", Q_SupplierPayClientes.FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsFloat());
        } catch (const std::exception& e) {
            throw rtl::Exception(MensagemPacote(Texto(e)));
        }
        exibirLog(QString(), ui::clBlack);
        exibirLog(QStringLiteral("Supplier Pay - Pré-Autorizações - Ok"), ui::clGreen);
    }
}

// Bills the notes the state filter lets through, one call each. A refusal changes only the note
// concerned, and the loop continues with the next.
void TF_eDoc::enviarFaturamentoSupplierPay(data::Query&) {
    Q_SupplierPayClientes.Close();
    Q_SupplierPayClientes.ParamByName(QStringLiteral("filtrarAutorizada"))->SetAsInteger(1);
    Q_SupplierPayClientes.Open();
    for (Q_SupplierPayClientes.First(); !Q_SupplierPayClientes.Eof(); Q_SupplierPayClientes.Next()) {
        const double id = Q_SupplierPayClientes.FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsFloat();
        exibirLog(QStringLiteral("Supplier Pay - Enviando Faturamento ...") +
                      Q_SupplierPayClientes.FieldByName(QStringLiteral("DOCUMENTO"))->AsString(),
                  ui::clBlack);
        try {
            ExecutaSupplierPay("ENVIARFATURAMENTO", id);
            exibirLog(QStringLiteral("Supplier Pay - Faturamento OK"), ui::clGreen);
        } catch (const std::exception& e) {
            // Back to processing, so that a resolve bills it again.
            setarSituacaoNFeProcessamento(id);
            exibirLog(MensagemPacote(Texto(e)), ui::clRed);
        }
    }
}

// The query is reopened instead of reusing the rows of the billing, so it sees the current state
// of the notes, including those the billing has put back. A failure here is just logged: the note
// keeps its state, since its billing has already been accepted.
void TF_eDoc::solicitarBoletosSupplierPay(data::Query&) {
    Q_SupplierPayClientes.Close();
    Q_SupplierPayClientes.ParamByName(QStringLiteral("filtrarAutorizada"))->SetAsInteger(1);
    Q_SupplierPayClientes.Open();
    for (Q_SupplierPayClientes.First(); !Q_SupplierPayClientes.Eof(); Q_SupplierPayClientes.Next()) {
        exibirLog(QStringLiteral("Supplier Pay - Solicitando Boletos ...") +
                      Q_SupplierPayClientes.FieldByName(QStringLiteral("DOCUMENTO"))->AsString(),
                  ui::clBlack);
        try {
            ExecutaSupplierPay("SOLICITARBOLETOS", Q_SupplierPayClientes.FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsFloat());
            exibirLog(QStringLiteral("Supplier Pay - Boletos Ok"), ui::clGreen);
        } catch (const std::exception& e) {
            exibirLog(MensagemPacote(Texto(e)), ui::clRed);
        }
    }
}

// Most notes have nothing to cancel here, and for them the query comes back empty and the method
// returns without a log line. A failure is thrown, so the caller learns that the cancellation did
// not go through.
void TF_eDoc::cancelarFaturamentoSupplierPay(double id_nota) {
    Q_SupplierNotaCancelamento.Close();
    Q_SupplierNotaCancelamento.ParamByName(QStringLiteral("id_nota_fiscal"))->SetAsFloat(id_nota);
    Q_SupplierNotaCancelamento.Open();
    if (Q_SupplierNotaCancelamento.IsEmpty()) return;
    exibirLog(QStringLiteral("Supplier Pay - Solicitando Cancelamento ..."), ui::clBlack);
    // Remembers who owns the transaction. If the caller has one open, this method neither commits
    // nor rolls back, as that would end the caller's work halfway; it does so only for one it
    // started itself.
    const bool propria = !Data_Base().InTransaction();
    try {
        if (propria) Data_Base().StartTransaction();
        ExecutaSupplierPay("CANCELARFATURAMENTO", id_nota);
        if (propria) Data_Base().Commit();
        exibirLog(QStringLiteral("Supplier Pay - Cancelamento Ok"), ui::clGreen);
    } catch (const std::exception& e) {
        // The order matters: the message is taken from the exception first, the rollback follows,
        // and the note is put back to processing last. If the state were changed before the
        // rollback, the rollback would undo it too.
        const QString texto = MensagemPacote(Texto(e));
        // The second test covers a failure in StartTransaction or Commit that leaves no
        // transaction open, where there would be nothing to roll back.
        if (propria && Data_Base().InTransaction()) Data_Base().Rollback();
        setarSituacaoNFeProcessamento(id_nota);
        throw rtl::Exception(texto);
    }
}

// ---------------------------------------------------------------- card sales

void TF_eDoc::verificarPreAutorizacaoCartao(data::Query&) {
    // Consults the payment of each order and checks its validity, status and amount against the
    // note. A note that fails any of them goes back to processing with a red line; one that passes
    // leaves no line beyond the consultation.
    Reabre(Q_VendasCartao);
    if (Q_VendasCartao.IsEmpty()) return;
    auto checkout = std::make_unique<TCieloCheckout>();
    for (Q_VendasCartao.First(); !Q_VendasCartao.Eof(); Q_VendasCartao.Next()) {
        const double id = Q_VendasCartao.FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsFloat();
        const QString pedido = Q_VendasCartao.FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->AsString();
        try {
            exibirLog(QStringLiteral("Integração Vendas Cartão - Consultando Pagamento ...") +
                          Q_VendasCartao.FieldByName(QStringLiteral("DOCUMENTO"))->AsString(),
                      ui::clBlack);
            QString json, resultado;
            resultado = checkout->ConsultarPagamentoCheckoutOrderNumber(pedido, json);
            // An answer other than "OK" is the error text itself. Throwing it leads to the catch
            // below, so a refused consultation and an exception end the same way, and the other
            // notes are still checked.
            if (resultado != QLatin1String("OK")) throw rtl::Exception(resultado);
            // The history is read after the consultation has answered, and for the order of this
            // row, so the check works on what is recorded at that moment and not before the call.
            Q_HistoricoTransacaoCartao.Close();
            Q_HistoricoTransacaoCartao.ParamByName(QStringLiteral("sequencial_pedido"))->SetAsFloat(pedido.toDouble());
            Q_HistoricoTransacaoCartao.Open();
            Q_HistoricoTransacaoCartao.First();
            // No history row counts as expired: its empty validity lies before now.
            const QDateTime vigencia = Q_HistoricoTransacaoCartao.IsEmpty()
                                           ? QDateTime()
                                           : Q_HistoricoTransacaoCartao.FieldByName(QStringLiteral("VIGENCIA_AUTORIZACAO"))->AsDateTime();
            const int status = Q_HistoricoTransacaoCartao.IsEmpty()
                                   ? 0
                                   : Q_HistoricoTransacaoCartao.FieldByName(QStringLiteral("STATUS"))->AsInteger();
            const double total = Q_VendasCartao.FieldByName(QStringLiteral("VALOR_TOTAL"))->AsFloat();
            const double autorizado =
                Q_HistoricoTransacaoCartao.IsEmpty() ? 0 : Q_HistoricoTransacaoCartao.FieldByName(QStringLiteral("VALOR"))->AsFloat();
            // The time comes from the server, so a wrong clock on the workstation doesn't make an
            // authorisation expire. The limit itself is still valid: at exactly the stored moment
            // the comparison is false. The branch also catches a row with a null validity, and it
            // must come first because an empty history has no fields to show below.
            if (!vigencia.isValid() || DataHoraServidor() > vigencia) {
                setarSituacaoNFeProcessamento(id);
                exibirLog(QStringLiteral("A Pré Autorização do Cartão de Crédito do Pedido ") + pedido + QStringLiteral(" expirou!"),
                          ui::clRed);
            } else if (status != 2 && status != 7) {
                setarSituacaoNFeProcessamento(id);
                exibirLog(QStringLiteral("A Pré Autorização do Cartão de Crédito do Pedido ") + pedido +
                              QStringLiteral(" está com status (") +
                              Q_HistoricoTransacaoCartao.FieldByName(QStringLiteral("DESCRICAO_STATUS"))->AsString() +
                              QStringLiteral(")"),
                          ui::clRed);
            } else if (ComparaDecimais(2, total, autorizado) > 0) {
                // Reached when the note exceeds the authorised amount, compared to two decimals so
                // that rounding noise in the doubles is no difference. A note of 150.00 against
                // 149.90 goes back; against 150.00 or more it passes.
                setarSituacaoNFeProcessamento(id);
                exibirLog(QStringLiteral("O Valor da Nota Fiscal (") + rtl::FormatFloat(QStringLiteral("#,##0.00"), total) +
                              QStringLiteral(") ultrapassa o valor Pré Autorizado no Cartão de Crédito (") +
                              rtl::FormatFloat(QStringLiteral("#,##0.00"), autorizado) + QStringLiteral(")"),
                          ui::clRed);
            }
        } catch (const std::exception& e) {
            setarSituacaoNFeProcessamento(id);
            exibirLog(MensagemPacote(Texto(e)), ui::clRed);
        }
    }
}

void TF_eDoc::capturarVendasCartao(data::Query&) {
    // Reopening takes the state of the notes as it is now: one that has left 'A' since the check
    // is no longer in the result and its sale is not captured.
    Reabre(Q_VendasCartao);
    if (Q_VendasCartao.IsEmpty()) return;
    // Created after the test for rows, so a selection without card sales never builds the checkout
    // client; one instance then serves all the captures.
    auto checkout = std::make_unique<TCieloCheckout>();
    for (Q_VendasCartao.First(); !Q_VendasCartao.Eof(); Q_VendasCartao.Next()) {
        const double id = Q_VendasCartao.FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsFloat();
        try {
            exibirLog(QStringLiteral("Integração Vendas Cartão - Atualizando valor da transação ...") +
                          Q_VendasCartao.FieldByName(QStringLiteral("DOCUMENTO"))->AsString(),
                      ui::clBlack);
            QString json, resultado;
            resultado = checkout->CapturarTransacao(Q_VendasCartao.FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->AsString(), json);
            // Turns a refused capture into an exception, so that it shares the catch with a failed
            // call: the note goes back to processing and the next one is tried.
            if (resultado != QLatin1String("OK")) throw rtl::Exception(resultado);
            exibirLog(QStringLiteral("Integração Vendas Cartão - Transação OK"), ui::clGreen);
        } catch (const std::exception& e) {
            setarSituacaoNFeProcessamento(id);
            exibirLog(MensagemPacote(Texto(e)), ui::clRed);
        }
    }
}

// ---------------------------------------------------------------- reclassification webhook

bool TF_eDoc::RomaneioPossuiTipoItemEFD(double sequencial_romaneio) {
    // Counts the order items of the list that have at least one lot and whose material has an EFD
    // item type. The inner joins drop items that lack any link in that chain, and EXISTS tests the
    // lots without counting an item once for each lot.
    data::Query Q(&Data_Base());
    Q.SQL().Add(QStringLiteral(
        "SELECT COUNT(*) QTDE FROM VELDA_VEN.PEDIDO P\n"
        "  JOIN VELDA_VEN.ITEM_PEDIDO I ON I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO\n"
        "  JOIN VELDA_VEN.CONTA_CORRENTE_PRODUTO CP ON CP.SEQUENCIAL_CONTA_CORRENTE_PROD = I.SEQ_CONTA_CORRENTE_ENTRADA\n"
        "  JOIN VELDA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = CP.SEQUENCIAL_PRODUTO\n"
        "  JOIN VELDA_MAT.MATERIAL M ON M.CODIGO_MATERIAL = PR.CODIGO_MATERIAL\n"
        "  JOIN VELDA_FIS.TIPO_ITEM_EFD TE ON TE.ID_TIPO_ITEM_EFD = M.ID_TIPO_ITEM_EFD\n"
        " WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO\n"
        "   AND EXISTS (SELECT 1 FROM VELDA_VEN.ITEM_PEDIDO_LOTE L JOIN VELDA_VEN.PRODUTO PL ON PL.SEQUENCIAL_PRODUTO = L.SEQUENCIAL_PRODUTO\n"
        "                WHERE L.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO)"));
    Q.ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetAsFloat(sequencial_romaneio);
    Q.Open();
    // COUNT without grouping returns one row even when nothing matches, so the field can be read
    // without testing for an empty result; an unknown list gives 0 and false.
    return Q.FieldByName(QStringLiteral("QTDE"))->AsInteger() > 0;
}

void TF_eDoc::enviarWebhookReclassificacao(double sequencial_romaneio, const QString& situacao) {
    try {
        // Returns quietly when the list has no such item or the resource is disabled. The order
        // spares the second question for lists that don't qualify.
        if (!RomaneioPossuiTipoItemEFD(sequencial_romaneio) ||
            !RecursoIntegracaoHabilitado(QStringLiteral("CorvanaWebhooks"), QStringLiteral("Reclassificacao")))
            return;
        auto reclassificacao = std::make_unique<TReclassificacao>();
        QString resultado;
        // The list number goes as text in fixed notation, since the default format would write
        // 1234567 as 1.23457e+06.
        reclassificacao->Post_Reclassificacao(QString::number(sequencial_romaneio, 'f', 0), situacao, resultado,
                                              QStringLiteral("N"), QStringLiteral("FAT"));
        // This throw is caught just below by the same method, so a refused answer gets the same
        // prefix as a failed call: the result "X" reaches the caller as the webhook message
        // followed by "X". The caller must be ready for an exception.
        if (resultado != QLatin1String("OK")) throw rtl::Exception(resultado);
    } catch (const std::exception& e) {
        throw rtl::Exception(QStringLiteral("Erro ao comunicar com o WebHooks \r") + Texto(e));
    }
}

// ---------------------------------------------------------------- freight letters (the documents dialog)

void TF_eDoc::imprimeCartaFrete(bool p_imprimir) {
    // Both keys are emptied before the new selection is sorted into them; otherwise letters of an
    // earlier printing would come out again if their CT-e were selected.
    LimpaClausulaIn(5);
    LimpaClausulaIn(6);
    Data_Base().CommitAtOnce();
    // Enables the buttons again in its destructor, so it happens on every way out: the normal end,
    // the Abort for an empty selection and an exception from the printing. It is created before
    // the buttons are disabled, so no exit in between can leave them disabled.
    struct Reabilita {
        TF_eDoc* tela;
        ~Reabilita() { tela->habilitarBotoes(true, true); }
    } reabilita{this};
    habilitarBotoes(false, false);
    data::Query* ctes = selecionarCTe();
    if (ctes->IsEmpty()) {
        ui::MessageDlg(QStringLiteral("Nenhum Documento Selecionado para ser Impresso!"), ui::mtWarning, {ui::mbOK});
        // Abort leaves through an exception, which is why enabling the buttons is left to the
        // guard above.
        rtl::Abort();
    }
    for (ctes->First(); !ctes->Eof(); ctes->Next()) {
        // Only a CT-e of the normal mode must be authorised; a contingency one prints its letter before.
        if (ctes->FieldByName(QStringLiteral("SITUACAO"))->AsString() != QLatin1String("A") &&
            ctes->FieldByName(QStringLiteral("FORMA_EMISSAO"))->AsInteger() == 1) {
            ui::MessageDlg(QStringLiteral("O CT-e ") + ctes->FieldByName(QStringLiteral("NUMERO_DOCUMENTO"))->AsString() +
                               QStringLiteral(" Não esta com situação Autorizada! Por favor Verifique."),
                           ui::mtWarning, {ui::mbOK});
            // Only this CT-e is left out; the others of the selection go on to be printed.
            continue;
        }
        // IMPRESSA sends each CT-e to one of the two keys, so the letters of one CT-e don't show
        // up in both queries in the same run. Any value other than 1, a null read as 0 included,
        // counts as never printed.
        InsereClausulaIn(ctes->FieldByName(QStringLiteral("IMPRESSA"))->AsInteger() == 1 ? 5 : 6,
                         ctes->FieldByName(QStringLiteral("ID_CTE"))->AsFloat());
    }
    Data_Base().CommitAtOnce();
    // The queries are opened after the keys are complete. They stay open when the method ends, and
    // geraNotaEntradaCartaFrete reads its letters from them.
    Reabre(Q_CartaFreteImpressa);
    Reabre(Q_CartaFrete);
    imprimirCartasFrete(p_imprimir);
}


// Depends on the two letter queries as imprimeCartaFrete left them, so it has to run after it and
// before they are closed or reopened for another selection.
void TF_eDoc::geraNotaEntradaCartaFrete() {
    // The package is called with the CT-e, not with the letter, and no commit is issued here.
    auto gera = [](double id_cte) {
        data::Query Q(&Data_Base());
        Q.SQL().Add(QStringLiteral("BEGIN VELDA_FIS.PKG_CTE.GERAR_NOTA_ENTRADA_CARTA_FRETE(:P_ID_CTE); END;"));
        Q.ParamByName(QStringLiteral("P_ID_CTE"))->SetAsFloat(id_cte);
        Q.ExecSQL();
    };
    // A letter whose incoming note exists already (a rerun with the same query still open, or a
    // letter printed again) books no second one.
    auto temNota = [](data::Query& cartas) {
        QVariant nota;
        BuscaValorCampo(QStringLiteral("VELDA_MAT.NOTA_ENTRADA"), QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"),
                        QStringLiteral("SEQUENCIAL_CARTA_FRETE"), nota,
                        cartas.FieldByName(QStringLiteral("SEQUENCIAL_CARTA_FRETE"))->Value());
        // The variable starts out invalid, and a lookup that finds no note leaves it without a
        // usable value; both an invalid and a null value therefore mean that the note is still to
        // be created.
        return nota.isValid() && !nota.isNull();
    };
    // A closed or empty query is skipped, so the method can be called when only one of the two
    // holds letters. The lookup runs again for each letter just before its call, so a note booked
    // by an earlier pass of the same loop is already taken into account.
    for (data::Query* cartas : {&Q_CartaFrete, &Q_CartaFreteImpressa}) {
        if (!cartas->Active() || cartas->IsEmpty()) continue;
        for (cartas->First(); !cartas->Eof(); cartas->Next())
            if (!temNota(*cartas)) gera(cartas->FieldByName(QStringLiteral("ID_CTE"))->AsFloat());
    }
}

