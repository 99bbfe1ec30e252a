/*
 * Registers and cancels trips for a loading list and writes the resulting status on it. Both
 * operations check the company's parameters, log the call in ChamadasRavex, take a code from
 * RespostaRavex or a default, and update ROMANEIO only when the code is positive and grava is set.
 * The call log and the answer function are process-wide, reached by reference. ExibeLogRavex is
 * independent of them and appends a coloured line to a memo.
 */
#include "integrations/U_Ravex.h"

#include <vector>

#include "core/U_DataModule_Library.h"
#include "platform/data/Query.h"
#include "platform/ui/Application.h"
#include "platform/ui/RichEdit.h"

std::vector<TChamadaRavex>& ChamadasRavex() {
    static std::vector<TChamadaRavex> chamadas;
    return chamadas;
}

TRespostaRavex& RespostaRavex() {
    static TRespostaRavex resposta;
    return resposta;
}

namespace {

// The company's monitoring parameters; an empty message when they allow a call.
QString ValidaParametros(int empresa) {
    data::Query Q(&Data_Base());
    Q.SQL().Add(QStringLiteral(
        "SELECT LAYOUT_INTEGRACAO, URL_WEBSERVICE_MONITORAMENTO, USUARIO_WEBSERVICE_MONITORAMENTO,\n"
        "       SENHA_WEBSERVICE_MONITORAMENTO FROM VELDA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :EMPRESA"));
    Q.ParamByName(QStringLiteral("EMPRESA"))->SetAsInteger(empresa);
    Q.Open();
    // IsEmpty is tested first so that no field is read without a row. The checks run in order and
    // the first one to fail gives the message.
    if (Q.IsEmpty() || Q.FieldByName(QStringLiteral("LAYOUT_INTEGRACAO"))->AsString() != QLatin1String("R"))
        return QStringLiteral("Layout de integração do monitoramento não parametrizado!");
    if (Q.FieldByName(QStringLiteral("URL_WEBSERVICE_MONITORAMENTO"))->AsString().trimmed().isEmpty())
        return QStringLiteral("URL do webservice não está parametrizado!");
    if (Q.FieldByName(QStringLiteral("USUARIO_WEBSERVICE_MONITORAMENTO"))->AsString().trimmed().isEmpty())
        return QStringLiteral("O Usuário do webservice não está parametrizado!");
    if (Q.FieldByName(QStringLiteral("SENHA_WEBSERVICE_MONITORAMENTO"))->AsString().isEmpty())
        return QStringLiteral("A Senha do webservice não está parametrizado!");
    return {};
}

void GravaStatus(const QString& romaneio, const QString& status, const QVariant& protocolo) {
    data::Query Q(&Data_Base());
    // A null protocol keeps the stored one through NVL, which is how a cancellation changes the
    // status without losing the number of the send.
    Q.SQL().Add(QStringLiteral(
        "UPDATE VELDA_VEN.ROMANEIO SET STATUS_MONITORAMENTO = :STATUS,\n"
        "       PROTOCOLO_ENVIO_MONI = NVL(:PROTOCOLO, PROTOCOLO_ENVIO_MONI) WHERE SEQUENCIAL_ROMANEIO = :ROMANEIO"));
    Q.ParamByName(QStringLiteral("STATUS"))->SetAsString(status);
    Q.ParamByName(QStringLiteral("PROTOCOLO"))->SetValue(protocolo);
    Q.ParamByName(QStringLiteral("ROMANEIO"))->SetAsFloat(romaneio.toDouble());
    Q.ExecSQL();
    Data_Base().CommitAtOnce();
}

}  // namespace

void EnviaViagemRavex(QString& xmlEnvio, QString& xmlRetorno, int& codigo, QString& mensagem, int grava,
                      double sequencialRomaneio, int codigoEmpresa) {
    // Set before validation, so a refusal returns -1 with its reason in mensagem and leaves both
    // XML texts as the caller passed them.
    codigo = -1;
    mensagem = ValidaParametros(codigoEmpresa);
    if (!mensagem.isEmpty()) return;
    // Format 'f' with no decimals keeps the key in full: 1234567 stays "1234567", where the
    // default format would give "1.23457e+06".
    TChamadaRavex chamada{QStringLiteral("Envia"), QString::number(sequencialRomaneio, 'f', 0), 0, {}, codigoEmpresa};
    ChamadasRavex().push_back(chamada);
    xmlEnvio = QStringLiteral("<viagem><romaneio>") + chamada.romaneio + QStringLiteral("</romaneio></viagem>");
    mensagem = QStringLiteral("Viagem registrada.");
    // mensagem is both the default text and the place for an error text. Without an answer
    // function, loading list 25 gets protocol 1025.
    codigo = RespostaRavex() ? RespostaRavex()(chamada, mensagem) : int(1000 + sequencialRomaneio);
    if (codigo <= 0) {
        mensagem = QStringLiteral("Falha no envio do XML. Erro: ") + mensagem;
        return;
    }
    xmlRetorno = QStringLiteral("<retorno><protocolo>") + QString::number(codigo) + QStringLiteral("</protocolo></retorno>");
    if (grava) GravaStatus(chamada.romaneio, QStringLiteral("A"), codigo);
}

void CancelaViagemRavex(int protocolo, const QString& sequencialRomaneio, const QString& motivo, QString& mensagem,
                        int grava, int& codigo, QString& retorno, int codigoEmpresa) {
    codigo = -1;
    mensagem = ValidaParametros(codigoEmpresa);
    if (!mensagem.isEmpty()) return;
    TChamadaRavex chamada{QStringLiteral("Cancela"), sequencialRomaneio, protocolo, motivo, codigoEmpresa};
    ChamadasRavex().push_back(chamada);
    mensagem = QStringLiteral("Viagem cancelada.");
    codigo = RespostaRavex() ? RespostaRavex()(chamada, mensagem) : 1;
    // On failure mensagem is passed on without a prefix and retorno is left unchanged.
    if (codigo <= 0) return;
    retorno = mensagem;
    if (grava) GravaStatus(sequencialRomaneio, QStringLiteral("C"), QVariant());
}

void ExibeLogRavex(ui::RichEdit* memo, const QString& texto, ui::TColor cor) {
    if (!memo) return;
    // The caret goes to the end and the attributes are set before Add, so that they apply to the
    // new line and not to text already there. Black lines are plain, other colours bold.
    memo->SetSelStart(memo->GetTextLen());
    memo->SelAttributes.Color = cor;
    memo->SelAttributes.Style = cor == ui::clBlack ? ui::FontStyles(0) : ui::FontStyles(ui::fsBold);
    memo->Lines().Add(texto);
    if (memo->CanFocus()) memo->SetFocus();
    // Lets the new line be painted during a long operation; other pending events run too, so
    // handlers may execute before this returns.
    ui::Application::Instance().ProcessMessages();
}
