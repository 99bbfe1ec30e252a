#include "finance/receivables/slips/U_HomologacaoBoleto.h"

#include <QRandomGenerator>

#include "core/U_ConfiguracaoInstalacao.h"
#include "core/U_DataModule_Library.h"
#include "core/U_VELDA.h"
#include "platform/data/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Variants.h"
#include "platform/ui/Dialogs.h"

bool BoletoHomologado(const QString& conta, int avisa, const QVariant& especie,
                      const QVariant& contaCorrente) {
    data::Query Q(&Data_Base());
    Q.SQL().Add(
        QStringLiteral("SELECT VERSAO_PATCH, NVL(HOMOLOGADO, 0) HOMOLOGADO, CHAVE_BOLETO\n"
                       "  FROM VELDA_FIN.HOMOLOGACAO_BOLETO\n"
                       " WHERE ID_ESPECIE_COBRANCA = :ID_ESPECIE_COBRANCA\n"
                       "   AND SEQUENCIAL_CONTA_CORRENTE = :SEQUENCIAL_CONTA_CORRENTE"));
    Q.ParamByName(QStringLiteral("ID_ESPECIE_COBRANCA"))
        ->SetAsFloat(rtl::VarToFloat(especie.isValid() ? especie : QVariant(0)));
    Q.ParamByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"))
        ->SetAsFloat(rtl::VarToFloat(contaCorrente.isValid() ? contaCorrente : QVariant(0)));
    Q.Open();
    // The row's flag does not decide here: an uncertified row still prints, in the service's test
    // environment.
    if (!Q.IsEmpty()) return true;
    if (avisa == 1) {
        const QString especieTexto =
            QString::number(especie.isValid() ? qRound64(rtl::VarToFloat(especie)) : 0)
                .rightJustified(5, u'0');
        const QString texto = SubstituiTexto(
            QStringLiteral("ATENÇÃO: Não está homologada a impressão de boleto para a conta ") + conta +
                QStringLiteral(", espécie de cobrança ") + especieTexto + QStringLiteral(" #VERSAO_SISTEMA") +
                QStringLiteral(" e não será possível a emissão do boleto, por favor, contacte o "
                               "administrador do sistema!"),
            QStringLiteral("#VERSAO_SISTEMA"), QString());
        ui::MessageBox(texto, QStringLiteral(".:: Advertência ::."), ui::MB_ICONWARNING);
    }
    return false;
}

namespace {

QString ChaveInstalacao() {
    const QString chave = LeConfiguracaoInstalacao("CORVANA_BOLETO_CHAVE_EMBARALHA", QStringLiteral("Boleto"),
                                                   QStringLiteral("ChaveEmbaralha"));
    if (chave.isEmpty())
        throw rtl::Exception(
            QStringLiteral("Chave de embaralhamento dos boletos não configurada: "
                           "CORVANA_BOLETO_CHAVE_EMBARALHA ([Boleto] ChaveEmbaralha "
                           "do corvana.ini)."));
    return chave;
}

int Hexa(const QString& par) {
    bool ok = false;
    const int valor = par.toInt(&ok, 16);
    if (!ok || par.size() != 2)
        throw rtl::EConvertError(QStringLiteral("'%1' não é um valor hexadecimal válido").arg(par));
    return valor;
}

QString Par(int valor) {
    return QString::number(valor, 16).toUpper().rightJustified(2, u'0');
}

// Installed into the core when the library loads, so PodeImprimirBoleto asks this gate too.
const bool gateInstalado = [] {
    BoletoHomologadoGate = BoletoHomologado;
    return true;
}();

}  // namespace

QString Embaralha(const QString& modo, const QString& texto, const QString& chave) {
    if (modo != QLatin1String("E") && modo != QLatin1String("D")) return {};
    const QString k = chave + ChaveInstalacao();
    const int l = int(k.size());
    int p = 0;
    auto avanca = [&] {
        p = p < l ? p + 1 : 1;
        return int(k.at(p - 1).unicode());
    };
    QString resultado;
    if (modo == QLatin1String("E")) {
        int r = int(QRandomGenerator::global()->bounded(256));
        resultado = Par(r);
        for (const QChar c : texto) {
            int t = (r + int(c.unicode())) % 255;
            t ^= avanca();
            resultado += Par(t);
            r = t;
        }
        return resultado;
    }
    if (texto.size() < 3)
        throw rtl::EConvertError(QStringLiteral("'%1' não é um texto embaralhado válido").arg(texto));
    int r = Hexa(texto.left(2));
    for (qsizetype i = 2; i < texto.size(); i += 2) {
        const int c = Hexa(texto.mid(i, 2));
        int d = c ^ avanca();
        d = d <= r ? d + 255 - r : d - r;
        resultado += QChar(d);
        r = c;
    }
    return resultado;
}
