#include "platform/textprint/Pagina.h"

#include <algorithm>

namespace textprint {

double TFonte::Cpi(int cpiPadrao) const {
    double cpi = cpiPadrao;
    // The densest compressed pitch named wins; layouts name one at most.
    if (Contem(comp20))
        cpi = 20;
    else if (Contem(comp17))
        cpi = 17;
    else if (Contem(comp15))
        cpi = 15;
    else if (Contem(comp12))
        cpi = 12;
    if (Contem(expandido)) cpi /= 2;
    return cpi;
}

void Pagina::Escreve(int linha, int coluna, const QString& texto, TFonte fonte) {
    auto& row = celulas_[linha];
    for (int i = 0; i < texto.size(); ++i) {
        QChar ch = texto.at(i);
        // A control character would derail the printer's stream; it takes its cell as a blank.
        if (ch.unicode() < 0x20 || ch.unicode() == 0x7f) ch = QLatin1Char(' ');
        row[coluna + i] = Celula{ch, fonte};
    }
    if (row.isEmpty()) celulas_.remove(linha);
}

std::optional<Celula> Pagina::CelulaEm(int linha, int coluna) const {
    auto r = celulas_.constFind(linha);
    if (r == celulas_.cend()) return std::nullopt;
    auto c = r->constFind(coluna);
    if (c == r->cend()) return std::nullopt;
    return *c;
}

int Pagina::UltimaLinha() const {
    return celulas_.isEmpty() ? 0 : std::max(0, celulas_.lastKey());
}

int Pagina::UltimaColuna(int linha) const {
    auto r = celulas_.constFind(linha);
    if (r == celulas_.cend() || r->isEmpty()) return 0;
    return std::max(0, r->lastKey());
}

QString Pagina::Texto(int linha) const {
    const int ultima = UltimaColuna(linha);
    QString s(ultima, QLatin1Char(' '));
    auto r = celulas_.constFind(linha);
    if (r == celulas_.cend()) return s;
    for (auto c = r->cbegin(); c != r->cend(); ++c)
        if (c.key() >= 1) s[c.key() - 1] = c->ch;
    return s;
}

// Each style alone: its name in the legend and the one-letter code of the dump.
struct EstiloDoDump {
    TEstilo estilo;
    const char* nome;
    char codigo;
};
static constexpr EstiloDoDump kEstilos[] = {{negrito, "negrito", 'N'},       {italico, "italico", 'I'},
                                            {sublinhado, "sublinhado", 'S'}, {expandido, "expandido", 'E'},
                                            {comp12, "comp12", '2'},         {comp15, "comp15", '5'},
                                            {comp17, "comp17", '7'},         {comp20, "comp20", '0'}};

static QString NomesDoEstilo(TFonte f) {
    QStringList partes;
    for (const EstiloDoDump& e : kEstilos)
        if (f.Contem(e.estilo)) partes << QLatin1String(e.nome);
    return partes.join(QLatin1Char('+'));
}

QChar Pagina::CodigoEstilo(TFonte f, QStringList* legenda) const {
    const unsigned efetivos = f.Efetivos();
    if (efetivos == 0) return QLatin1Char('.');
    for (const EstiloDoDump& e : kEstilos)
        if (efetivos == unsigned(e.estilo)) return QLatin1Char(e.codigo);
    const QString nome = NomesDoEstilo(f);
    for (int i = 0; i < legenda->size(); ++i)
        if (legenda->at(i).mid(2) == nome) return legenda->at(i).at(0);
    const QChar codigo = legenda->size() < 26 ? QChar(char16_t(u'a' + legenda->size())) : QLatin1Char('*');
    legenda->append(QString(codigo) + QLatin1Char('=') + nome);
    return codigo;
}

QStringList Pagina::Legenda() const {
    QStringList legenda;
    for (const auto& row : celulas_)
        for (const auto& c : row) CodigoEstilo(c.fonte, &legenda);
    return legenda;
}

QString Pagina::Estilos(int linha) const {
    QStringList legenda = Legenda();
    const int ultima = UltimaColuna(linha);
    QString s(ultima, QLatin1Char(' '));
    auto r = celulas_.constFind(linha);
    if (r == celulas_.cend()) return s;
    for (auto c = r->cbegin(); c != r->cend(); ++c)
        if (c.key() >= 1) s[c.key() - 1] = CodigoEstilo(c->fonte, &legenda);
    return s;
}

std::vector<Trecho> Pagina::Trechos() const {
    std::vector<Trecho> trechos;
    for (auto r = celulas_.cbegin(); r != celulas_.cend(); ++r) {
        Trecho atual;
        for (auto c = r->cbegin(); c != r->cend(); ++c) {
            const bool continua = !atual.texto.isEmpty() && c.key() == atual.coluna + atual.texto.size() &&
                                  c->fonte == atual.fonte;
            if (!continua) {
                if (!atual.texto.isEmpty()) trechos.push_back(atual);
                atual = Trecho{r.key(), c.key(), QString(), c->fonte};
            }
            atual.texto += c->ch;
        }
        if (!atual.texto.isEmpty()) trechos.push_back(atual);
    }
    return trechos;
}

std::vector<Trecho> Pagina::TrechosNaBorda() const {
    std::vector<Trecho> partes;
    for (const auto& t : Trechos()) {
        const bool linhaFora = t.linha < 1 || t.linha > linhas_;
        auto fora = [&](int col) { return linhaFora || col < 1 || col > colunas_; };
        for (int i = 0; i < t.texto.size();) {
            const bool celulaFora = fora(t.coluna + i);
            int j = i;
            while (j < t.texto.size() && fora(t.coluna + j) == celulaFora) ++j;
            partes.push_back(Trecho{t.linha, t.coluna + i, t.texto.mid(i, j - i), t.fonte});
            i = j;
        }
    }
    return partes;
}

std::vector<Trecho> Pagina::ForaDaPagina() const {
    std::vector<Trecho> fora;
    for (const auto& t : TrechosNaBorda())
        if (!Dentro(t.linha, t.coluna)) fora.push_back(t);
    return fora;
}

QString Pagina::Dump(int numero) const {
    QStringList legenda = Legenda();
    QString out =
        QStringLiteral("Pagina %1 (%2 linhas x %3 colunas)\n").arg(numero).arg(linhas_).arg(colunas_);
    const int primeira = celulas_.isEmpty() ? 1 : std::min(1, celulas_.firstKey());
    const int ultima = std::max(linhas_, UltimaLinha());
    for (int linha = primeira; linha <= ultima; ++linha) {
        const bool fora = linha < 1 || linha > linhas_;
        const QChar barra = fora ? QLatin1Char('!') : QLatin1Char('|');
        QString texto(colunas_, QLatin1Char(' '));
        QString estilos(colunas_, QLatin1Char(' '));
        QString antes, antesEst, depois, depoisEst;
        bool comEstilo = false;
        auto r = celulas_.constFind(linha);
        if (r != celulas_.cend()) {
            const int ultimaCol = std::max(colunas_, r->lastKey());
            depois = QString(ultimaCol - colunas_, QLatin1Char(' '));
            depoisEst = depois;
            for (auto c = r->cbegin(); c != r->cend(); ++c) {
                const QChar cod = CodigoEstilo(c->fonte, &legenda);
                if (cod != QLatin1Char('.')) comEstilo = true;
                if (c.key() < 1) {
                    antes += c->ch;  // cells before column 1 are listed in order before the opening bar
                    antesEst += cod;
                } else if (c.key() <= colunas_) {
                    texto[c.key() - 1] = c->ch;
                    estilos[c.key() - 1] = cod;
                } else {
                    depois[c.key() - colunas_ - 1] = c->ch;
                    depoisEst[c.key() - colunas_ - 1] = cod;
                }
            }
        }
        out += QStringLiteral("%1%2%3%4%5%6\n")
                   .arg(linha, 3)
                   .arg(antes)
                   .arg(barra)
                   .arg(texto)
                   .arg(barra)
                   .arg(depois);
        if (comEstilo) {
            QString linhaEst = QString(3, QLatin1Char(' ')) + antesEst + barra + estilos + barra + depoisEst;
            while (linhaEst.endsWith(QLatin1Char(' '))) linhaEst.chop(1);
            out += linhaEst + QLatin1Char('\n');
        }
    }
    for (const auto& l : legenda) out += QStringLiteral("    %1\n").arg(l);
    const auto fora = ForaDaPagina();
    if (!fora.empty()) {
        int n = 0;
        for (const auto& t : fora) n += t.texto.size();
        out += QStringLiteral("    fora da pagina: %1 celula(s)\n").arg(n);
    }
    return out;
}

QString Trabalho::Dump() const {
    QString out;
    for (size_t i = 0; i < paginas.size(); ++i) out += paginas[i].Dump(int(i) + 1);
    return out;
}

int Trabalho::CelulasFora() const {
    int n = 0;
    for (const auto& p : paginas)
        for (const auto& t : p.ForaDaPagina()) n += t.texto.size();
    return n;
}

QString Translitera(const QString& texto) {
    QString out;
    out.reserve(texto.size());
    for (QChar ch : texto) {
        const ushort u = ch.unicode();
        if (u < 0x80) {
            out += ch;
            continue;
        }
        QChar sub = QLatin1Char('?');
        switch (u) {
            case 0x00BA:
            case 0x00B0:
                sub = QLatin1Char('o');
                break;  // º °
            case 0x00AA:
                sub = QLatin1Char('a');
                break;  // ª
            case 0x2013:
            case 0x2014:
                sub = QLatin1Char('-');
                break;
            case 0x2018:
            case 0x2019:
            case 0x00B4:
                sub = QLatin1Char('\'');
                break;
            case 0x201C:
            case 0x201D:
                sub = QLatin1Char('"');
                break;
            case 0x00A0:
                sub = QLatin1Char(' ');
                break;
            default: {
                const QString base = QString(ch).normalized(QString::NormalizationForm_D);
                if (!base.isEmpty() && base.at(0).unicode() < 0x80) sub = base.at(0);
            }
        }
        out += sub;
    }
    return out;
}

}  // namespace textprint
