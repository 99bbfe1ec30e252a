// TF_eDoc, cargo-insurance endorsement of CT-e: after every send and resolve and from "Averbar Seguro",
// the selection and the cancelled CT-e whose endorsement cancellation is still pending go to the insurer;
// each result is logged and written to the CT-e's insurance rows, its trip order and the MDF-e that
// carry it.

#include "core/U_DataModule_Library.h"
#include "core/U_VELDA.h"
#include "edoc/dialogs/U_AverbacaoSeguro.h"
#include "edoc/manager/U_eDoc.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/RichEdit.h"

// The Abort for FSemControle is raised before the try, so it leaves the handler. The false passed
// on makes averbarSeguroCTe skip the service status enquiry.
void TF_eDoc::btnAverbarSeguroClick(ui::Component&) {
    if (FSemControle) {
        ui::MessageDlg(QStringLiteral("Atenção! \"Não poder ser efetuada a Averbação do Documento Fiscal\"! Processo sem "
                                      "Controle."),
                       ui::mtWarning, {ui::mbOK});
        rtl::Abort();
    }
    try {
        RichProgresso->Clear();
        exibirLog(QStringLiteral("Iniciando processo de Averbação Seguro CTe..."), ui::clBlack);
        averbarSeguroCTe(*selecionarCTe(), false);
    } catch (const std::exception&) {
    }
}

// Makes two passes over the insurer call: first the CT-e in selecao, then the cancelled ones still
// pending. Exceptions end in this method, so a failed endorsement does not reach transmitirCTe or
// resolverCTeFacade as a failed send or resolve.
void TF_eDoc::averbarSeguroCTe(data::Query& selecao, bool atualizarStatus) {
    // The selection's query is reopened for the pending list: its CT-e are kept to be ticked again.
    QList<double> selecionados;
    auto tickaDeNovo = [&]() {
        LimpaClausulaIn(1);
        for (double id : selecionados) InsereClausulaIn(1, id);
        Data_Base().CommitAtOnce();
        Q_CTeSelecionado.Close();
        Q_CTeSelecionado.Open();
        reselecionarCTe(Q_CTeSelecionado);
    };
    try {
        // The ids must be read before anything else: selecionarCTeAverbacaoPendente overwrites
        // list 1, and the rows the user had ticked could not be read back from it afterwards.
        if (selecao.Active())
            for (selecao.First(); !selecao.Eof(); selecao.Next())
                selecionados << selecao.FieldByName(QStringLiteral("ID_CTE"))->AsFloat();
        if (!selecionados.isEmpty() && atualizarStatus) consultarStatusServicoCTe();
        processarAverbacaoCTe(selecao);
        processarAverbacaoCTe(*selecionarCTeAverbacaoPendente());
        tickaDeNovo();
    } catch (const std::exception& e) {
        // The ticks are restored on failure too, in a try of its own: an error here must not
        // replace the one being handled, whose message is logged afterwards.
        try {
            tickaDeNovo();
        } catch (const std::exception&) {
        }
        exibirLog(QString::fromUtf8(e.what()), ui::clRed);
    }
}

// Puts the pending cancellations into list 1 and returns the member Q_CTeSelecionado, so the
// pointer stays valid after the call and the caller does not own it. The user's selection is gone
// from the list until averbarSeguroCTe puts it back.
data::Query* TF_eDoc::selecionarCTeAverbacaoPendente() {
    LimpaClausulaIn(1);
    data::Query Q(&Data_Base(), QStringLiteral("Q_CtePendenteAverbacaoSeguro"));
    // Only the CT-e's lowest insurance row with RESPONSAVEL_SEGURO 4 decides: it must be in P and
    // hold an endorsement reply, so there is something to cancel. The insurer must allow pending
    // sends, and the issue date may be at most NUMERO_DIA_ENVIO whole days away: with 5, a CT-e
    // issued five days ago at any hour is taken, one issued six days ago is not.
    Q.SQL().Add(QStringLiteral(
        "SELECT C.ID_CTE FROM VELDA_FIS.CTE C JOIN VELDA_FIS.CTE_SEGURO S ON S.ID_CTE_SEGURO = (SELECT "
        "MIN(S2.ID_CTE_SEGURO) FROM VELDA_FIS.CTE_SEGURO S2 WHERE S2.ID_CTE = C.ID_CTE AND S2.RESPONSAVEL_SEGURO = 4) "
        "JOIN VELDA_FIS.SEGURADORA G ON G.ID_SEGURADORA = S.ID_SEGURADORA WHERE C.SITUACAO = 'C' AND "
        "S.SITUACAO_AVERBACAO = 'P' AND S.XML_RETORNO_AVERBACAO IS NOT NULL AND G.BO_ENVIAR_AVERBACAO_PENDENTE = 1 "
        "AND ABS(TRUNC(SYSDATE) - TRUNC(C.DATA_EMISSAO)) <= G.NUMERO_DIA_ENVIO ORDER BY C.ID_CTE"));
    Q.Open();
    for (; !Q.Eof(); Q.Next()) InsereClausulaIn(1, Q.FieldByName(QStringLiteral("ID_CTE"))->AsFloat());
    Data_Base().CommitAtOnce();
    Q_CTeSelecionado.Close();
    Q_CTeSelecionado.Open();
    return &Q_CTeSelecionado;
}

// SITUACAO of the row chooses the operation: C asks for cancellation (1), anything else for
// endorsement (0). An exception from the call or the write-back ends the loop and is handled in
// averbarSeguroCTe.
void TF_eDoc::processarAverbacaoCTe(data::Query& ctes) {
    if (!ctes.Active()) return;
    for (ctes.First(); !ctes.Eof(); ctes.Next()) {
        const double id = ctes.FieldByName(QStringLiteral("ID_CTE"))->AsFloat();
        const bool cancelamento = ctes.FieldByName(QStringLiteral("SITUACAO"))->AsString() == QLatin1String("C");
        const QString operacao = cancelamento ? QStringLiteral("Cancelamento Averbação") : QStringLiteral("Averbado");
        const TXMLAverbacao r = EnviaAverbacaoCTe(cancelamento ? 1 : 0, id);
        switch (r.tipoRetorno) {
            case trAverbado:
                exibirLog(QString(), ui::clGreen);
                // Written before the success line is logged, so the log claims success only once
                // the tables hold the result.
                gravarRetornoAverbacao(r, cancelamento, id);
                exibirLog(QStringLiteral("Averbação Seguro. CTe ") + r.NumDoc + QLatin1Char(' ') + operacao +
                              QStringLiteral(" com Sucesso! Protocolo Averbação: ") + r.ProtocoloAverbacao,
                          ui::clGreen);
                break;
            case trErroAverbacao:
                exibirLog(QString(), ui::clRed);
                gravarRetornoAverbacao(r, cancelamento, id);
                exibirLog(QStringLiteral("Averbação Seguro. CTe ") +
                              ctes.FieldByName(QStringLiteral("NUMERO_DOCUMENTO"))->AsString() + QStringLiteral(". Erro: ") +
                              r.CodigoErro + QStringLiteral(" | ") + r.DescCompletaErro,
                          ui::clRed);
                break;
            case trTeste:
                exibirLog(QString(), ui::clGreen);
                gravarRetornoAverbacao(r, cancelamento, id);
                exibirLog(QStringLiteral("Averbação Seguro. CTe ") + r.NumDoc +
                              QStringLiteral(" Averbado com Sucesso! Protocolo Averbação: ") + r.ProtocoloAverbacao,
                          ui::clGreen);
                break;
            // Having no service or no insurer is not an error: the insurance rows stay as they are
            // and nothing is logged.
            case trNaoUtilizaWebService:
            case trNaoPossuiSeguradora:
                break;
        }
    }
}

// Writes one insurer reply. A success or test reply goes through the endorsement or the
// cancellation branch; an error only marks the insurance rows P. The statements commit one by one,
// so a failure midway keeps what was already written.
void TF_eDoc::gravarRetornoAverbacao(const TXMLAverbacao& r, bool cancelamento, double id_cte) {
    const bool feito = r.tipoRetorno == trAverbado || r.tipoRetorno == trTeste;
    // The text must fit the mask DD/MM/YYYY HH24:MI:SS that TO_DATE uses in both updates; without
    // a date in the reply, the server's clock supplies one in that layout.
    const QString data = !r.DataAverbacao.trimmed().isEmpty()
                             ? r.DataAverbacao + QLatin1Char(' ') + r.HoraAverbacao
                             : DataHoraServidor().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    // Each statement stands by itself.
    auto executa = [&](const QString& sql, const std::function<void(data::Query&)>& binds) {
        data::Query Q(&Data_Base());
        Q.SQL().Add(sql);
        binds(Q);
        Q.ExecSQL();
        Data_Base().CommitAtOnce();
    };
    auto doCTe = [id_cte](data::Query& Q) { Q.ParamByName(QStringLiteral("ID_CTE"))->SetAsFloat(id_cte); };
    if (!feito) {
        // P after a failed cancellation brings the CT-e back through
        // selecionarCTeAverbacaoPendente, since the reply of its earlier endorsement is still
        // stored. A first endorsement that fails has no such reply and is not in that list: it has
        // to be selected again.
        executa(QStringLiteral("UPDATE VELDA_FIS.CTE_SEGURO SET SITUACAO_AVERBACAO = 'P' WHERE ID_CTE = :ID_CTE"), doCTe);
        return;
    }
    auto comRetorno = [&](data::Query& Q) {
        doCTe(Q);
        Q.ParamByName(QStringLiteral("XML"))->SetAsMemo(r.XML);
        Q.ParamByName(QStringLiteral("NUMERO"))->SetAsString(r.ProtocoloAverbacao);
        Q.ParamByName(QStringLiteral("DATA"))->SetAsString(data);
    };
    // The MDF-e that carry the CT-e and the endorsement rows of this number on their insurance.
    const QString seguroMDFe =
        QStringLiteral("SELECT MS.ID_MDFE_SEGURO FROM VELDA_FIS.MDFE_SEGURO MS JOIN VELDA_FIS.MDFE_DOCUMENTO MD ON "
                       "MD.ID_MDFE = MS.ID_MDFE WHERE MD.ID_CTE = :ID_CTE");
    if (!cancelamento) {
        executa(QStringLiteral("UPDATE VELDA_FIS.CTE_SEGURO SET ORIGEM_AVERBACAO = 'A', XML_RETORNO_AVERBACAO = :XML, "
                               "NUMERO_AVERBACAO = :NUMERO, USUARIO_AVERBACAO = USER, DATA_AVERBACAO = TO_DATE(:DATA, "
                               "'DD/MM/YYYY HH24:MI:SS'), SITUACAO_AVERBACAO = 'A' WHERE ID_CTE = :ID_CTE"),
                comRetorno);
        // Reaches the trip order's rows only for insurers that also appear on the CT-e. A CT-e
        // without a trip order gives NULL in the subquery, which equals nothing, so no row
        // changes.
        executa(QStringLiteral("UPDATE VELDA_FIS.CTE_VIAGEM_PEDIDO_SEGURO SET NUMERO_AVERBACAO = :NUMERO WHERE "
                               "ID_CTE_VIAGEM_PEDIDO = (SELECT C.ID_CTE_VIAGEM_PEDIDO FROM VELDA_FIS.CTE C WHERE C.ID_CTE = "
                               ":ID_CTE) AND ID_SEGURADORA IN (SELECT S.ID_SEGURADORA FROM VELDA_FIS.CTE_SEGURO S WHERE "
                               "S.ID_CTE = :ID_CTE)"),
                [&](data::Query& Q) {
                    doCTe(Q);
                    Q.ParamByName(QStringLiteral("NUMERO"))->SetAsString(r.ProtocoloAverbacao);
                });
        data::Query Q(&Data_Base());
        // MIN without GROUP BY returns one row even when nothing qualifies, with NULL in it, hence
        // the IsNull test instead of Eof. The NOT EXISTS looks at the whole MDF-e: if it has
        // insurance rows 40 and 41, the number goes to 40, and a second run finds both excluded
        // and inserts nothing.
        Q.SQL().Add(QStringLiteral("SELECT MIN(MS.ID_MDFE_SEGURO) ID_MDFE_SEGURO FROM VELDA_FIS.MDFE_SEGURO MS WHERE "
                                   "MS.ID_MDFE_SEGURO IN (") +
                    seguroMDFe +
                    QStringLiteral(") AND NOT EXISTS (SELECT 1 FROM VELDA_FIS.MDFE_SEGURO_AVERBACAO A JOIN "
                                   "VELDA_FIS.MDFE_SEGURO M2 ON M2.ID_MDFE_SEGURO = A.ID_MDFE_SEGURO WHERE M2.ID_MDFE = "
                                   "MS.ID_MDFE AND A.NUMERO_AVERBACAO = :NUMERO)"));
        doCTe(Q);
        Q.ParamByName(QStringLiteral("NUMERO"))->SetAsString(r.ProtocoloAverbacao);
        Q.Open();
        if (!Q.FieldByName(QStringLiteral("ID_MDFE_SEGURO"))->IsNull()) {
            data::Query Q_insereAverbacao(&Data_Base(), QStringLiteral("Q_insereAverbacao"));
            Q_insereAverbacao.SQL().Add(QStringLiteral(
                "BEGIN INSERT INTO VELDA_FIS.MDFE_SEGURO_AVERBACAO (ID_MDFE_SEGURO_AVERBACAO, ID_MDFE_SEGURO, "
                "NUMERO_AVERBACAO) VALUES (VELDA_FIS.SQ_MDFE_SEGURO_AVERBACAO.NEXTVAL, :ID_MDFE_SEGURO, :NUMERO); COMMIT; "
                "END;"));
            Q_insereAverbacao.ParamByName(QStringLiteral("ID_MDFE_SEGURO"))
                ->SetAsFloat(Q.FieldByName(QStringLiteral("ID_MDFE_SEGURO"))->AsFloat());
            Q_insereAverbacao.ParamByName(QStringLiteral("NUMERO"))->SetAsString(r.ProtocoloAverbacao);
            Q_insereAverbacao.ExecSQL();
        }
        return;
    }
    executa(QStringLiteral("UPDATE VELDA_FIS.CTE_SEGURO SET XML_RETORNO_CANCELAMENTO = :XML, NUMERO_AVERBACAO = :NUMERO, "
                           "USUARIO_CANCELAMENTO = USER, DATA_CANCELAMENTO = TO_DATE(:DATA, 'DD/MM/YYYY HH24:MI:SS'), "
                           "SITUACAO_AVERBACAO = 'C' WHERE ID_CTE = :ID_CTE"),
            comRetorno);
    data::Query Q(&Data_Base());
    // Matching both the MDF-e of this CT-e and the number keeps the endorsements that other CT-e
    // brought to the same MDF-e under other numbers.
    Q.SQL().Add(QStringLiteral("SELECT A.ID_MDFE_SEGURO_AVERBACAO FROM VELDA_FIS.MDFE_SEGURO_AVERBACAO A WHERE "
                               "A.ID_MDFE_SEGURO IN (") +
                seguroMDFe + QStringLiteral(") AND A.NUMERO_AVERBACAO = :NUMERO"));
    doCTe(Q);
    Q.ParamByName(QStringLiteral("NUMERO"))->SetAsString(r.ProtocoloAverbacao);
    Q.Open();
    for (; !Q.Eof(); Q.Next()) {
        data::Query Q_ExcluiAverbacao(&Data_Base(), QStringLiteral("Q_ExcluiAverbacao"));
        Q_ExcluiAverbacao.SQL().Add(QStringLiteral("BEGIN DELETE FROM VELDA_FIS.MDFE_SEGURO_AVERBACAO WHERE "
                                                   "ID_MDFE_SEGURO_AVERBACAO = :ID; COMMIT; END;"));
        Q_ExcluiAverbacao.ParamByName(QStringLiteral("ID"))
            ->SetAsFloat(Q.FieldByName(QStringLiteral("ID_MDFE_SEGURO_AVERBACAO"))->AsFloat());
        Q_ExcluiAverbacao.ExecSQL();
    }
}
