#include "printing/certificates/U_ImpressaoCertificadoGuia.h"

#include <QTime>

#include "core/U_Biblioteca.h"
#include "core/U_ConfiguracaoInstalacao.h"
#include "core/U_Utilitarios.h"
#include "platform/rtl/SysUtils.h"
#include "platform/textprint/RDprint.h"

namespace certificados {

void ImprimeFolha(textprint::TRDprint& rd, const std::vector<ItemFolha>& folha, int col) {
    struct Celula {
        const ItemFolha* item;
        QString texto;
    };
    std::vector<Celula> celulas;
    for (const ItemFolha& item : folha) {
        if (item.quando && !item.quando()) continue;
        QString texto = item.valor ? item.valor() : QString();
        if (item.corte > 0) texto = texto.left(item.corte);
        celulas.push_back({&item, texto});
    }
    auto sobrepoe = [](const Celula& a, const Celula& b) {
        if (a.item->linha != b.item->linha || a.texto.isEmpty() || b.texto.isEmpty()) return false;
        const int ai = a.item->coluna, af = ai + int(a.texto.size()) - 1;
        const int bi = b.item->coluna, bf = bi + int(b.texto.size()) - 1;
        return ai <= bf && bi <= af;
    };
    for (const Celula& c : celulas) {
        if (c.item->cede) {
            bool tomada = false;
            for (const Celula& outra : celulas)
                if (&outra != &c && !outra.item->cede && sobrepoe(c, outra)) tomada = true;
            if (tomada) continue;
        }
        if (c.item->estilo)
            rd.ImpF(c.item->linha, c.item->coluna + col, c.texto, *c.item->estilo);
        else
            rd.Imp(c.item->linha, c.item->coluna + col, c.texto);
    }
}

QString FormataPeso(double peso, int largura) {
    return AlinhaDireita(rtl::FormatFloat(QStringLiteral(",0.000"), peso), largura);
}

QString FormataQuantidade(double quantidade, int largura, int decimais) {
    return AlinhaDireita(
        rtl::FormatFloat(decimais == 3 ? QStringLiteral(",0.000") : QStringLiteral(",0.00"), quantidade), largura);
}

QString FormataGraus(const QString& grau1, const QString& grau2) {
    return grau1 + QLatin1Char(' ') + grau2;
}

QString FormataVias(double vias) {
    return rtl::FormatFloat(QStringLiteral("00"), vias);
}

QString FormataHoraLacre(const QTime& hora, bool soNaoZero) {
    const QTime h = hora.isValid() ? hora : QTime(0, 0);
    if (soNaoZero && h.hour() == 0 && h.minute() == 0) return QString();
    return rtl::TimeToStr(h);
}

QString FormataLocal(const QString& cidade, int largura) {
    return AlinhaDireita(cidade, largura) + QLatin1Char(',');
}

QString FormataDia(const QDate& data) {
    return rtl::FormatDateTime(QStringLiteral("DD"), data);
}

QString FormataAno(const QDate& data, bool doisDigitos) {
    return rtl::FormatDateTime(doisDigitos ? QStringLiteral("YY") : QStringLiteral("YYYY"), data);
}

QDate Hoje() {
    return RelogioLocal ? RelogioLocal().date() : rtl::Date();
}

QString TextoSifPlanta(const char* chave) {
    const QByteArray variavel = "CORVANA_CERTIFICADOS_" + QByteArray(chave).toUpper();
    return QStringLiteral("S.I.F. ") +
           LeConfiguracaoInstalacao(variavel.constData(), QStringLiteral("Certificados"), QString::fromLatin1(chave));
}

}  // namespace certificados
