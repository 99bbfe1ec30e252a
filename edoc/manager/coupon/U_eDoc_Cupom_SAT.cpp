// TF_eDoc for a point-of-sale caller: coupons issued as CF-e through the point of sale's SAT unit
// (send, reconcile or resend, cancel), with the coupon's situation and the operation log around the
// SAT client's calls.

#include "core/U_VELDA.h"
#include "edoc/manager/U_eDoc.h"
#include "edoc/manager/coupon/U_eDoc_Cupom_Comum.h"
#include "integrations/coupon/U_SAT.h"
#include "platform/data/Database.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/RichEdit.h"

namespace {

const QString kTracos = QStringLiteral("----------------------------------------");

}  // namespace

// A failure while sending doesn't leave this method: its text goes to retorno.descricaoRetorno, so
// callers must judge by retorno.situacao. A failure in preparing the coupon is thrown on. Both
// ways close the log with the same final step.
void TF_eDoc::EnviarCFeSAT(ui::RichEdit* memo, const TFormaEmissao& forma, TRetornoManager& retorno,
                           TTipoEnvioNFCe tipo, double id_cupom) {
    auto log = [&](const QString& linha) { RegistrarLogNFCe(linha, memo, id_cupom); };
    auto sat = std::make_unique<TSAT>(fTipoConexao, id_cupom, BancoCupom());
    sat->TempoLimiteMs = TempoLimiteManagerMs;
    TNFCe nfce;
    nfce.id_NFCe = id_cupom;
    nfce.TipoEnvio = tipo;
    auto fim = [&]() { fechaLogEnvioCupom(memo, id_cupom, QStringLiteral("Término do Envio da CFe ao SAT")); };
    log(QString());
    log(kTracos);
    log(QStringLiteral("Início do Envio da CFe ao SAT"));
    log(QStringLiteral(" "));
    try {
        // "P" is committed before the SAT is called, so an interrupted send leaves the coupon
        // marked as in processing. ReenviarCFe looks for that mark.
        SetarCupomProcessamento(id_cupom);
        data::Query Q_existeCST900_NFCe(&BancoCupom(), QStringLiteral("Q_existeCST900_NFCe"));
        Q_existeCST900_NFCe.SQL().Add(QStringLiteral(
            "SELECT MAX(ID_CUPOM) EXISTE FROM VELDA_PDV.CUPOM_ITEM WHERE ID_CUPOM = :P_ID_CUPOM AND ICMS_CST = '900'"));
        Q_existeCST900_NFCe.ParamByName(QStringLiteral("P_ID_CUPOM"))->SetAsFloat(id_cupom);
        Q_existeCST900_NFCe.Open();
        // MAX without GROUP BY returns one row even when no item matches, so the test is for null
        // and not for an empty result.
        const bool existeCST900 = !Q_existeCST900_NFCe.FieldByName(QStringLiteral("EXISTE"))->IsNull();
        try {
            log(QStringLiteral("   Enviando arquivo..."));
            sat->enviarCFESat(existeCST900, nfce, retorno, memo, Q_ParametrosNFCe);
            // The call above has already returned when this line and the next are logged; they
            // mark steps in the log and don't wait for anything.
            log(QStringLiteral("   Aguardando retorno do SAT..."));
            log(QStringLiteral("   Processando retorno do SAT..."));
            const QString& s = retorno.situacao;
            if (s == QLatin1String("A")) {
                logCupom(memo, id_cupom, ui::clGreen, QStringLiteral("   Autorizado o uso da CFe"));
            } else if (forma.codigo == 1 ||
                       (s != QLatin1String("R") && s != QLatin1String("A") && s != QLatin1String("C"))) {
                logCupom(memo, id_cupom, ui::clRed, QStringLiteral("   ") + retorno.descricaoRetorno);
            } else {
                logCupom(memo, id_cupom, ui::clGreen, QStringLiteral("   ") + retorno.descricaoRetorno);
            }
        } catch (const std::exception& e) {
            const QString erro = QString::fromUtf8(e.what());
            logCupom(memo, id_cupom, ui::clRed, QStringLiteral("   ") + erro);
            retorno.descricaoRetorno = erro;
        }
    } catch (...) {
        // Setting the coupon in processing or reading its items failed: the frame closes, the error goes on.
        fim();
        throw;
    }
    fim();
}

// Asks the SAT about the coupon before sending, because a coupon it already authorized or
// cancelled must not be issued a second time. True means the coupon is settled, which includes a
// cancelled one, or that the new send came back as "A".
bool TF_eDoc::ReenviarCFe(ui::RichEdit* memo, const TFormaEmissao& forma, TTipoEnvioNFCe, const QString&,
                          double id_cupom) {
    auto log = [&](const QString& linha) { RegistrarLogNFCe(linha, memo, id_cupom); };
    abreStatusCupom(id_cupom);
    TRetornoManager retorno;
    {
        // The inner block ends the consulting client before EnviarCFeSAT creates its own for the
        // same coupon.
        TSAT sat(fTipoConexao, id_cupom, BancoCupom());
        sat.TempoLimiteMs = TempoLimiteManagerMs;
        try {
            sat.ConsultarCFeSAT(retorno);
        } catch (const TRegistroNaoEncontrado&) {
            // Not found is the case where sending is right. The reply is reset so that nothing
            // half filled in passes for an "A" or "C" below.
            retorno = TRetornoManager{};
        } catch (const std::exception& e) {
            // Any other failure leaves the coupon's state at the SAT unknown, so the method stops
            // here instead of sending.
            throw rtl::Exception(QString::fromUtf8(e.what()));
        }
    }
    for (const char* letra : {"A", "C"})
        if (retorno.situacao == QLatin1String(letra)) {
            log(QStringLiteral("Atualização realizada!"));
            log(retorno.descricaoRetorno);
            // The row read at the start differs from the SAT's answer, so it is read again for
            // those who use it afterwards.
            if (situacaoStatusCupom() != QLatin1String(letra)) abreStatusCupom(id_cupom);
            return true;
        }
    // A coupon left in processing by an interrupted send goes back to "D" before the new attempt
    // sets "P" again.
    if (situacaoStatusCupom() == QLatin1String("P")) SetarCupomDigitacao(id_cupom);
    TRetornoManager envio;
    envio.id_documento = id_cupom;
    EnviarCFeSAT(memo, forma, envio, TeCFE, id_cupom);
    return envio.situacao == QLatin1String("A");
}

void TF_eDoc::CancelarCFe(const QString& chave, const QString& justificativa, TTipoEnvioNFCe, const QString& usuario,
                          ui::RichEdit* memo, double id_cupom) {
    TSAT sat(fTipoConexao, id_cupom, BancoCupom());
    sat.TempoLimiteMs = TempoLimiteManagerMs;
    // cancelaCupom runs the shared steps and calls the lambda for the SAT's part. Only "C" counts
    // as cancelled; the SAT's text is handed over in recusa either way. The caller's justification
    // goes to cancelaCupom, while the SAT gets the fixed text.
    cancelaCupom(id_cupom, justificativa, usuario, memo, QStringLiteral("CFe"),
                 QStringLiteral("Atenção! Somente é permitido cancelar um CFe-SAT na situação \"Autorizada\"!"),
                 [&](const QString&, QString& recusa) {
                     // The caller's key goes to the SAT.
                     TRetornoManager retorno;
                     sat.CancelarCFESAT(chave, QStringLiteral("Cancelamento da CFe."), retorno);
                     recusa = retorno.descricaoRetorno;
                     return retorno.situacao == QLatin1String("C");
                 });
}
