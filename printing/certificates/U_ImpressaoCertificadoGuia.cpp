/*
 * Prints sheets of product rows, with weight and quantity totals, an observation text and a block
 * for each page, on a text printer addressed by row and column. ImprimeFolha is the shared base:
 * it places a list of items, each with its own text source, and the Formata helpers build the
 * texts. The page routines (ImprimePreenchimento, ImprimeTresLinhas, ImprimeRodape,
 * ImprimeDuasFormas) walk the screen's query from its first record and carry current row, last
 * product row and totals in a ContextoImpressao. On a page break each prints the block while the
 * totals still hold that page's sums, then turns the page and zeroes them. They differ in where
 * the observation goes and how the free rows are filled.
 */
#include "printing/certificates/U_ImpressaoCertificadoGuia.h"

#include <QTime>

#include "core/U_Biblioteca.h"
#include "core/U_ConfiguracaoInstalacao.h"
#include "core/U_Utilitarios.h"
#include "core/U_VELDA.h"
#include "platform/data/Dataset.h"
#include "platform/data/Field.h"
#include "platform/ui/StdCtrls.h"
#include "platform/rtl/SysUtils.h"
#include "platform/textprint/RDprint.h"

namespace certificados {

// Works in two passes, because an item that gives way can only be decided once the texts and rows
// of the others are known.
void ImprimeFolha(textprint::TRDprint& rd, const std::vector<ItemFolha>& folha, int col, int linhaCorrente) {
    struct Celula {
        const ItemFolha* item;
        QString texto;
        int linha;
    };
    std::vector<Celula> celulas;
    for (const ItemFolha& item : folha) {
        // The condition is asked before the value, so an item that is left out does not have its
        // value function called.
        if (item.quando && !item.quando()) continue;
        QString texto = item.valor ? item.valor() : QString();
        if (item.corte > 0) texto = texto.left(item.corte);
        // An item marked corrente counts its row from linhaCorrente, the others hold an absolute
        // row. With linhaCorrente 30, row 0 prints on 30 and row 1 on 31.
        celulas.push_back({&item, texto, item.corrente ? linhaCorrente + item.linha : item.linha});
    }
    // Column ranges include both ends: a text of 5 characters at column 10 covers 10 to 14, so it
    // meets one starting at 14 but not one at 15. An empty text takes no room. The shift col is
    // left out because it moves both cells equally.
    auto sobrepoe = [](const Celula& a, const Celula& b) {
        if (a.linha != b.linha || a.texto.isEmpty() || b.texto.isEmpty()) return false;
        const int ai = a.item->coluna, af = ai + int(a.texto.size()) - 1;
        const int bi = b.item->coluna, bf = bi + int(b.texto.size()) - 1;
        return ai <= bf && bi <= af;
    };
    for (const Celula& c : celulas) {
        // An item marked cede is dropped when it meets one that is not. Two such items that meet
        // each other both print.
        if (c.item->cede) {
            bool tomada = false;
            for (const Celula& outra : celulas)
                if (&outra != &c && !outra.item->cede && sobrepoe(c, outra)) tomada = true;
            if (tomada) continue;
        }
        if (c.item->estilo)
            rd.ImpF(c.linha, c.item->coluna + col, c.texto, *c.item->estilo);
        else
            rd.Imp(c.linha, c.item->coluna + col, c.texto);
    }
}

// Leaves corrente and cede at the defaults of ItemFolha; product rows must have corrente set
// afterwards.
ItemFolha Item(int linha, int coluna, std::optional<textprint::TFonte> estilo, std::function<QString()> valor,
               std::function<bool()> quando, int corte) {
    ItemFolha i;
    i.linha = linha;
    i.coluna = coluna;
    i.estilo = estilo;
    i.valor = std::move(valor);
    i.quando = std::move(quando);
    i.corte = corte;
    return i;
}

// Keeps its own copy of the text, so the item prints what was known when it was built, not what a
// field holds at printing time.
std::function<QString()> Fixo(const QString& texto) {
    return [texto] { return texto; };
}

// The condition is settled when the item is built; one that depends on the current record needs a
// function of its own.
std::function<bool()> Se(bool condicao) {
    return [condicao] { return condicao; };
}

QString FormataPeso(double peso, int largura) {
    return AlinhaDireita(rtl::FormatFloat(QStringLiteral(",0.000"), peso), largura);
}

// Exactly 3 asks for three decimals; any other value gives two.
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

// An invalid time counts as midnight. The zero test looks at hours and minutes alone, so 00:00:45
// also gives an empty text when soNaoZero is set.
QString FormataHoraLacre(const QTime& hora, bool soNaoZero) {
    const QTime h = hora.isValid() ? hora : QTime(0, 0);
    if (soNaoZero && h.hour() == 0 && h.minute() == 0) return QString();
    return rtl::TimeToStr(h);
}

// The comma either takes one of the largura columns or comes after them, which makes the text one
// character longer: for a short city and width 30, 30 characters against 31.
QString FormataLocal(const QString& cidade, int largura, bool virgulaDentro) {
    if (virgulaDentro) return AlinhaDireita(cidade + QLatin1Char(','), largura);
    return AlinhaDireita(cidade, largura) + QLatin1Char(',');
}

QString FormataOrigem(bool dadosEmpresa, const QString& estabelecimento, const QString& sifDigitado,
                      const QString& marca, const QString& sif) {
    if (dadosEmpresa) return marca + QStringLiteral(" - S.I.F ") + sif;
    return estabelecimento + QStringLiteral("- S.I.F ") + sifDigitado;
}

// Without the company's data: the typed means, the plate after " - " (the means "RODOVIARIO" when only
// the plate is typed). With it: "RODOVIARIO", then the means and the plate typed, each after " - ".
QString FormataTransporte(bool dadosEmpresa, const QString& meio, const QString& placa) {
    // Blanks alone count as not typed, but a value that is present is printed as typed, with its
    // outer blanks.
    const bool temMeio = !meio.trimmed().isEmpty(), temPlaca = !placa.trimmed().isEmpty();
    if (dadosEmpresa) {
        QString t = QStringLiteral("RODOVIARIO");
        if (temMeio) t += QStringLiteral(" - ") + meio;
        if (temPlaca) t += QStringLiteral(" - ") + placa;
        return t;
    }
    QString t = temMeio ? meio : QString();
    if (temPlaca) {
        if (t.isEmpty()) t = QStringLiteral("RODOVIARIO");
        t += QStringLiteral(" - ") + placa;
    }
    return t;
}

QString FormataMarcaSif(const QString& marca, const char* chave) {
    if (!marca.trimmed().isEmpty()) return marca;
    return QStringLiteral("SIF ") + NumeroSifPlanta(chave);
}

QString FormataDia(const QDate& data) {
    return rtl::FormatDateTime(QStringLiteral("DD"), data);
}

QString FormataAno(const QDate& data, bool doisDigitos) {
    return rtl::FormatDateTime(doisDigitos ? QStringLiteral("YY") : QStringLiteral("YYYY"), data);
}

// RelogioLocal, when set, decides the date printed on the sheets; the system date serves
// otherwise.
QDate Hoje() {
    return RelogioLocal ? RelogioLocal().date() : rtl::Date();
}

// One key gives two names: a key "abc" is looked up as CORVANA_CERTIFICADOS_ABC and, in its own
// case, as abc under Certificados.
QString NumeroSifPlanta(const char* chave) {
    const QByteArray variavel = "CORVANA_CERTIFICADOS_" + QByteArray(chave).toUpper();
    return LeConfiguracaoInstalacao(variavel.constData(), QStringLiteral("Certificados"), QString::fromLatin1(chave));
}

QString TextoSifPlanta(const char* chave) {
    return QStringLiteral("S.I.F. ") + NumeroSifPlanta(chave);
}

namespace {
// A closing line break does not open another line: "A\n" is one line and "A\n\n" is two. An empty
// memo has no lines, where a plain split would return one empty line.
QStringList linhasMemo(const ui::CustomMemo& memo) {
    const QString t = memo.Text();
    if (t.isEmpty()) return {};
    QStringList linhas = t.split(QLatin1Char('\n'));
    if (linhas.size() > 1 && linhas.last().isEmpty()) linhas.removeLast();
    return linhas;
}
}  // namespace

QString TextoMemo(const ui::CustomMemo& memo) {
    return linhasMemo(memo).join(QStringLiteral("\r\n"));
}

int LinhasMemo(const ui::CustomMemo& memo) {
    return int(linhasMemo(memo).size());
}

// Prints up to N rows a page from R0: products, then the observation cut into pieces, then
// asterisks down to the last row.
void ImprimePreenchimento(TelaImpressao& tela, const FolhaPreenchimento& folhaDada) {
    ContextoImpressao c;
    // A copy, because variante may change the layout and the caller's sheet must stay as it was.
    FolhaPreenchimento folha = folhaDada;
    // The product check comes before anything is printed.
    if (folha.consultaProdutos) {
        c.comestivel = tela.consultaComestivel(*folha.consultaProdutos);
        if (folha.variante) folha.variante(folha, c.comestivel);
    }
    // Read after variante has run, since it may have changed the starting row.
    c.R0 = folha.R0;
    c.r = folha.R0;
    data::Dataset& q = tela.relatorio;
    q.First();
    c.consignatario = q.FieldByName(QStringLiteral("CONSIGNATARIO"))->AsString();
    if (folha.corteConsignatario > 0) c.consignatario = c.consignatario.left(folha.corteConsignatario);
    c.destino = q.FieldByName(QStringLiteral("DESTINO"))->AsString();
    auto bloco = [&] {
        if (tela.blocoContexto)
            tela.blocoContexto(c);
        else
            tela.bloco();
    };
    // A page ends with its block; its totals restart at zero, on the screen too. The mark (none at
    // column 0) goes on the last product row, or on the row the block left the current row at.
    auto fimPagina = [&](int colunaMarca, bool naLinhaDoBloco = false) {
        bloco();
        // The block runs first and may move the current row, so the mark's row is taken after it
        // and before c.r goes back to the top.
        const int linhaMarca = naLinhaDoBloco ? c.r : c.L;
        c.r = c.R0;
        if (colunaMarca > 0)
            tela.rd.ImpF(linhaMarca, colunaMarca + tela.col, QStringLiteral("CONTINUA..."), textprint::comp17);
        tela.rd.Novapagina();
        c.quantidade = c.peso = 0;
        tela.guarda(c);
    };
    while (!q.Eof()) {
        // Tested before a product prints, not after: with N = 20 the 21st product turns the page,
        // while exactly 20 products leave no empty page behind them.
        if (c.r - c.R0 == folha.N) fimPagina(folha.colunaContinua);
        // The row's items read the query's current record, so this and the two sums must come
        // before q.Next().
        ImprimeFolha(tela.rd, folha.produto, tela.col, c.r);
        c.quantidade += q.FieldByName(QStringLiteral("QUANTIDADE"))->AsFloat();
        c.peso += q.FieldByName(QStringLiteral("PESO"))->AsFloat();
        q.Next();
        c.L = c.r;
        ++c.r;
        tela.guarda(c);
        if (tela.aposProduto) tela.aposProduto();
    }
    // A full page is turned here as soon as the memo has a line, even a blank one; a blank text
    // then leaves a new page of asterisks only. The second column, when not zero, replaces the
    // usual one for the mark.
    if (folha.quebraAntesObservacao && LinhasMemo(tela.memo) >= 1 && c.r - c.R0 == folha.N)
        fimPagina(folha.colunaContinuaAposProdutos ? folha.colunaContinuaAposProdutos : folha.colunaContinua);
    QString texto = TextoEmUmaLinha(TextoMemo(tela.memo).trimmed()).trimmed();
    if (!texto.isEmpty()) texto = QStringLiteral("OBS: ") + texto;
    while (!texto.isEmpty()) {
        if (c.r - c.R0 == folha.N) fimPagina(folha.colunaContinuaObservacao, true);
        // Each turn takes largura characters, so largura must be above zero. With largura 50, a
        // text of 120 characters prints as 50, 50 and 20 followed by 30 asterisks.
        QString pedaco = texto.left(folha.largura);
        texto = texto.mid(folha.largura);
        pedaco += RepeteCaractere(QChar(42), folha.largura - int(pedaco.size()));
        tela.rd.ImpF(c.r, folha.colunaObservacao + tela.col, pedaco, textprint::comp17);
        ++c.r;
    }
    // Closes the rows still free up to N; a page already full gets none.
    while (c.r - c.R0 < folha.N) {
        tela.rd.ImpF(c.r, folha.colunaObservacao + tela.col, RepeteCaractere(QChar(42), folha.largura), textprint::comp17);
        ++c.r;
    }
    bloco();
}

// The items hold a reference to r and read its current record at printing time, so the dataset
// must outlive the returned sheet.
FolhaPreenchimento FolhaCompacta(data::Dataset& r, int F, int N, ColunasProduto colunas, int colunaObservacao,
                                 int largura, int colunaContinua) {
    FolhaPreenchimento f;
    f.R0 = F;
    f.N = N;
    f.colunaContinua = colunaContinua;
    f.colunaObservacao = colunaObservacao;
    f.largura = largura;
    auto campo = [&r](const char* nome) {
        return [&r, nome] { return r.FieldByName(QString::fromLatin1(nome))->AsString(); };
    };
    // Makes row 0 mean the current product row; without it the items would print on row 0 of the
    // page.
    auto produto = [](ItemFolha i) {
        i.corrente = true;
        return i;
    };
    f.produto = {
        produto(Item(0, colunas.descricao, textprint::comp17, campo("DESCRICAO"))),
        produto(Item(0, colunas.peso, textprint::comp17,
                     [&r] { return FormataPeso(r.FieldByName(QStringLiteral("PESO"))->AsFloat()); })),
        produto(Item(0, colunas.quantidade, textprint::comp17,
                     [&r] { return FormataQuantidade(r.FieldByName(QStringLiteral("QUANTIDADE"))->AsFloat()); })),
        produto(Item(0, colunas.natureza, textprint::comp17, campo("NATUREZA_VOLUME"))),
    };
    return f;
}

namespace {
void imprime(textprint::TRDprint& rd, int linha, int coluna, const QString& texto,
             const std::optional<textprint::TFonte>& estilo) {
    if (estilo)
        rd.ImpF(linha, coluna, texto, *estilo);
    else
        rd.Imp(linha, coluna, texto);
}
}  // namespace

// The observation takes at most three rows of largura characters, under a row of asterisks; text
// beyond the third piece is not printed.
void ImprimeTresLinhas(TelaImpressao& tela, const FolhaTresLinhas& folha,
                       const std::function<QString(const QString&)>& removeChar) {
    ContextoImpressao c;
    c.R0 = folha.R0;
    c.r = folha.R0;
    data::Dataset& q = tela.relatorio;
    q.First();
    c.consignatario = q.FieldByName(QStringLiteral("CONSIGNATARIO"))->AsString();
    c.destino = q.FieldByName(QStringLiteral("DESTINO"))->AsString();
    // With gravaTotais the whole context goes to the screen after each product and break.
    // Otherwise guardaReferencias is called at those points, if the screen has one, and once more
    // before the first product.
    auto guarda = [&] {
        if (folha.gravaTotais)
            tela.guarda(c);
        else if (tela.guardaReferencias)
            tela.guardaReferencias(c);
    };
    if (!folha.gravaTotais) guarda();
    auto bloco = [&] {
        if (tela.blocoContexto)
            tela.blocoContexto(c);
        else
            tela.bloco();
    };
    auto fimPagina = [&](int coluna) {
        bloco();
        c.r = c.R0;
        // The mark goes by the last product's row, c.L, even when the break comes from the
        // asterisks or the observation: plain on the row below it, or condensed on the row itself.
        if (folha.continuaAbaixo)
            tela.rd.Imp(c.L + 1, coluna + tela.col, QStringLiteral("CONTINUA..."));
        else
            tela.rd.ImpF(c.L, coluna + tela.col, QStringLiteral("CONTINUA..."), textprint::comp17);
        tela.rd.Novapagina();
        c.quantidade = c.peso = 0;
        guarda();
    };
    while (!q.Eof()) {
        if (c.r - c.R0 == folha.N) fimPagina(folha.colunaContinua);
        ImprimeFolha(tela.rd, folha.produto, tela.col, c.r);
        c.quantidade += q.FieldByName(QStringLiteral("QUANTIDADE"))->AsFloat();
        c.peso += q.FieldByName(QStringLiteral("PESO"))->AsFloat();
        q.Next();
        c.L = c.r;
        ++c.r;
        guarda();
        if (tela.aposProduto) tela.aposProduto();
    }
    // Entered when there is a memo line or a free row, so a full page without a memo goes straight
    // to the closing block.
    if (LinhasMemo(tela.memo) >= 1 || c.r - c.R0 < folha.N) {
        if (c.r - c.R0 == folha.N) fimPagina(folha.colunaContinuaAsteriscos);
        // At the top of a page there is nothing to separate: after a break just made above, or
        // with no products, the asterisks are left out.
        if (c.r != c.R0) {
            imprime(tela.rd, c.r, folha.colunaAsteriscos + tela.col, RepeteCaractere(QChar(42), folha.asteriscos),
                    folha.estiloAsteriscos);
            ++c.r;
        }
    }
    // The pieces come from the trimmed text, whose length decides how many print.
    const QString texto = TextoMemo(tela.memo).trimmed();
    const int n = int(texto.size());
    for (int k = 1; k <= 3; ++k) {
        // With largura 100 and 200 characters, pieces 1 and 2 print and the third stops here,
        // since 200 <= 200.
        if (n <= (k - 1) * folha.largura) break;
        if (c.r - c.R0 == folha.N) fimPagina(k == 1 ? folha.colunaContinuaPrimeira : folha.colunaContinuaSeguintes);
        // Trimmed after the cut, so a blank at the cut does not indent the piece. A piece left
        // empty still uses up its row.
        const QString pedaco = removeChar(texto.mid((k - 1) * folha.largura, folha.largura).trimmed());
        imprime(tela.rd, c.r, folha.colunaObservacao + tela.col, pedaco, folha.estiloObservacao);
        ++c.r;
    }
    bloco();
}

// Repeats the whole observation at the foot of each page the products fill, and again below the
// products of a last page that is not full. Page breaks and the end call blocoContexto directly,
// so the screen must supply it.
void ImprimeRodape(TelaImpressao& tela, const FolhaRodape& folha,
                   const std::function<QString(const QString&)>& removeChar) {
    constexpr int W = 126;
    const QString T = TextoMemo(tela.memo).trimmed();
    auto cheio = [&T] { return RepeteTexto(QStringLiteral("*"), W) + QStringLiteral("Obs:") + T; };
    QString buffer = cheio();
    // Rows the observation needs, rounded up, its line of asterisks included. A text of 200
    // characters makes 126 + 4 + 200 = 330, hence 3 rows. Without text nothing is reserved.
    const int k = T.isEmpty() ? 0 : (int(buffer.size()) + W - 1) / W;
    ContextoImpressao c;
    c.R0 = folha.R0;
    c.r = folha.R0;
    data::Dataset& q = tela.relatorio;
    q.First();
    c.consignatario = q.FieldByName(QStringLiteral("CONSIGNATARIO"))->AsString();
    c.destino = q.FieldByName(QStringLiteral("DESTINO"))->AsString();
    if (tela.guardaReferencias) tela.guardaReferencias(c);
    // First row past the page: products and observation use R0 to fim - 1.
    const int fim = folha.R0 + folha.N;
    // The front of the buffer, completed with "X" to a whole line.
    auto linhaObservacao = [&] {
        // For the 330 characters above, the third row holds 78 and gets 48 "X". An empty buffer
        // gives a whole row of them, which the closing loop relies on.
        if (buffer.size() < W) buffer += RepeteTexto(QStringLiteral("X"), W - int(buffer.size()));
        tela.rd.ImpF(c.r, folha.colunaObservacao + tela.col, removeChar(buffer.left(W).trimmed()), textprint::comp17);
        buffer = buffer.mid(W);
        ++c.r;
    };
    while (!q.Eof()) {
        if (c.r == fim) {
            tela.blocoContexto(c);
            if (folha.colunaContinua > 0)
                tela.rd.ImpF(fim, folha.colunaContinua + tela.col, QStringLiteral("CONTINUA..."), textprint::comp17);
            tela.rd.Novapagina();
            c.quantidade = c.peso = 0;
            c.r = c.R0;
        }
        ImprimeFolha(tela.rd, folha.produto, tela.col, c.r);
        c.quantidade += q.FieldByName(QStringLiteral("QUANTIDADE"))->AsFloat();
        c.peso += q.FieldByName(QStringLiteral("PESO"))->AsFloat();
        c.L = c.r;
        ++c.r;
        // With N = 20 and k = 3, the 17th product on a page leaves three rows; the observation
        // fills them and brings c.r to fim, so the next product turns the page. The buffer is then
        // made whole again for that page.
        if (k > 0 && c.r == fim - k) {
            while (!buffer.isEmpty()) linhaObservacao();
            buffer = cheio();
        }
        q.Next();
        if (tela.aposProduto) tela.aposProduto();
    }
    // Without a text, a single row of asterisks closes the products, if a row is free and the page
    // has a product.
    if (T.isEmpty() && c.r < fim && c.r != c.R0) {
        tela.rd.ImpF(c.r, folha.colunaObservacao + tela.col, RepeteCaractere(QChar(42), W), textprint::comp17);
        ++c.r;
    }
    // Runs to the foot of the page, not to the end of the text: once the buffer is used up, the
    // remaining rows are filled with "X".
    if (c.r < fim && c.r != c.R0)
        while (!T.isEmpty() && c.r < fim) linhaObservacao();
    tela.blocoContexto(c);
}

}  // namespace certificados

namespace certificados {

namespace {
// Blanks and control characters off both ends.
QString apara(const QString& t) {
    // Takes off everything up to code 32, which includes control characters that trimmed() would
    // leave. A text made only of these comes back empty.
    int ini = 0, fim = int(t.size());
    while (ini < fim && t[ini].unicode() <= 32) ++ini;
    while (fim > ini && t[fim - 1].unicode() <= 32) --fim;
    return t.mid(ini, fim - ini);
}

// Texts are fixed while the list is built. Fields come from the record the query stands on, at a
// product page break already the next product's, while totals, consignee and shipper come from the
// context.
std::vector<ItemFolha> folhaBloco(const BlocoDuasFormas& b, data::Dataset& q, const ContextoImpressao& c,
                                  const DigitadosBloco& d) {
    using textprint::comp17;
    auto campo = [&q](const char* nome) { return q.FieldByName(QString::fromLatin1(nome))->AsString(); };
    auto item = [](Posicao p, const QString& texto, textprint::TFonte estilo = comp17) {
        return Item(p.linha, p.coluna, estilo, Fixo(texto));
    };
    const QDate hoje = Hoje();
    // On forms with serieTresParaUm a typed series "1" prints as "3", in a column of its own when
    // colunaSerieTres is not zero.
    const bool tres = b.serieTresParaUm && d.serie == QLatin1String("1");
    Posicao serie = b.serie;
    if (tres && b.colunaSerieTres) serie.coluna = b.colunaSerieTres;
    // The typed number wins only where the form allows it and it is not blank.
    const QString sif = b.sifDigitado && !d.sif.trimmed().isEmpty() ? d.sif : campo("SIF");
    QString hora = FormataHoraLacre(d.hora, true);
    // A zero time falls back on the form's horaZero; if that is empty too, the time is left off
    // the block further down.
    if (hora.isEmpty()) hora = b.horaZero;
    std::vector<ItemFolha> f = {
        item(b.notas, campo("NOTAS")),
        item(serie, tres ? QStringLiteral("3") : d.serie),
        item(b.peso, FormataPeso(c.peso)),
        item(b.quantidade, FormataQuantidade(c.quantidade)),
    };
    if (d.grau1 != QLatin1String("0")) f.push_back(item(b.graus, FormataGraus(d.grau1, d.grau2)));
    f.push_back(item(b.embarque, campo("PONTO_EMBARQUE")));
    f.push_back(item(b.remetente, campo("REMETENTE")));
    f.push_back(item(b.marca, b.marcaFixa.isEmpty() ? campo("MARCA") : b.marcaFixa));
    f.push_back(item(b.consignatario, c.consignatario));
    f.push_back(item(b.sif, QStringLiteral("SIF - ") + sif));
    f.push_back(item(b.embarcador, c.embarcador));
    // A typed means prints alone, without the plate; the plate appears only when no means was
    // typed.
    f.push_back(item(b.transporte, d.meio.isEmpty() ? QStringLiteral("ROD: ") + d.placa : d.meio));
    f.push_back(item(b.destino, campo("DESTINO")));
    if (!hora.isEmpty()) f.push_back(item(b.hora, hora));
    f.push_back(item(b.lacre, d.lacre));
    f.push_back(item(b.vias, FormataVias(d.vias)));
    f.push_back(item(b.local, AlinhaDireita(campo("PONTO_EMBARQUE"), 30), b.estiloData));
    f.push_back(item(b.dia, FormataDia(hoje), b.estiloData));
    f.push_back(item(b.mes, MesPorExtenso(hoje.month()), b.estiloData));
    f.push_back(item(b.ano, FormataAno(hoje, b.anoDoisDigitos), b.estiloData));
    return f;
}
}  // namespace

// Rounds up: 261 characters at width 130 need 3 rows.
int LinhasObservacao(int n, int largura) {
    if (n <= 0) return 0;
    // A longer text than the form's eight lines keeps them and goes on after continuation breaks.
    return std::min(8, (n + largura - 1) / largura);
}

// Reserves the last rows of page 1 for the observation, prints it there when the products reach
// them, and shows it again on the last page.
void ImprimeDuasFormas(TelaImpressao& tela, const DuasFormas& membro, const DigitadosBloco& digitados,
                       const std::function<QString(const QString&)>& removeChar) {
    ContextoImpressao c;
    c.comestivel = tela.consultaComestivel(membro.tag);
    // Only the answer 1 selects the edible form; any other answer takes the second one.
    const FormaDuasFormas& f = c.comestivel == 1 ? membro.comestivel : membro.naoComestivel;
    data::Dataset& q = tela.relatorio;
    c.R0 = f.F;
    c.r = f.F;
    q.First();
    c.consignatario = q.FieldByName(QStringLiteral("CONSIGNATARIO"))->AsString();
    c.embarcador = q.FieldByName(QStringLiteral("EMBARCADOR"))->AsString();
    c.destino = q.FieldByName(QStringLiteral("DESTINO"))->AsString();

    // A text supplied by the screen replaces the memo and is used as it comes, without trimming.
    const QString T = tela.textoObservacao ? tela.textoObservacao() : apara(TextoMemo(tela.memo));
    const int W = f.largura;
    // On members with semReservaLonga, a text longer than eight rows reserves none and L falls to
    // the first row, so the text may start from the second.
    const bool longa = membro.semReservaLonga && T.size() > 8 * W;
    int k = longa ? 0 : LinhasObservacao(int(T.size()), W);
    const int fim = f.F + f.R;
    // Last row before the reserved ones. With F = 20, R = 15 and k = 3, fim is 35 and L is 31:
    // products take rows 20 to 31 and the observation 32 to 34. This L is apart from c.L, which
    // follows the last product printed.
    int L = longa ? f.F : fim - 1 - k;
    c.L = L;
    QString texto = T;
    int produtos = 0;

    enum Lugar { Quebra = BlocoQuebra, Continuacao = BlocoContinuacao, Fim = BlocoFim };
    auto bloco = [&](Lugar lugar) {
        // A break between products and a break within the observation may each have their own
        // block; a form without one uses its common block.
        const BlocoDuasFormas& b = lugar == Quebra && f.blocoQuebra             ? *f.blocoQuebra
                                   : lugar == Continuacao && f.blocoContinuacao ? *f.blocoContinuacao
                                                                                : f.bloco;
        // A screen with blocoForma draws the block itself and is told which of the three places it
        // is for.
        if (tela.blocoForma)
            tela.blocoForma(f, lugar, c);
        else
            ImprimeFolha(tela.rd, folhaBloco(b, q, c, digitados), tela.col);
    };
    // A page ends with its block; its totals restart at zero, on the screen too.
    auto quebra = [&](Lugar lugar) {
        bloco(lugar);
        c.r = f.F;
        tela.rd.Novapagina();
        c.quantidade = c.peso = 0;
        tela.guarda(c);
    };
    // The front `W` characters leave the text whatever the trimming takes from the line.
    auto linhaObservacao = [&] {
        const QString linha = removeChar(apara(texto.left(W)));
        texto = texto.mid(W);
        // A line that ends up empty prints nothing but still takes its row, so the loops that wait
        // for c.r to reach fim go on advancing.
        if (!linha.isEmpty()) tela.rd.ImpF(c.r, f.colunaObservacao + tela.col, linha, textprint::comp17);
        ++c.r;
    };
    auto preenche = [&](int coluna) {
        tela.rd.ImpF(c.r, coluna + tela.col, RepeteCaractere(QLatin1Char('x'), W), textprint::comp17);
        ++c.r;
    };
    auto continuacao = [&] {
        quebra(Continuacao);
        if (k > 0) L = fim - 1 - k;
    };

    std::vector<ItemFolha> produto = {
        Item(0, f.produto.descricao, textprint::comp17,
             [&q] { return q.FieldByName(QStringLiteral("DESCRICAO"))->AsString(); }),
        Item(0, f.produto.peso, textprint::comp17,
             [&q] { return FormataPeso(q.FieldByName(QStringLiteral("PESO"))->AsFloat()); }),
        Item(0, f.produto.quantidade, textprint::comp17,
             [&q] { return FormataQuantidade(q.FieldByName(QStringLiteral("QUANTIDADE"))->AsFloat()); }),
        Item(0, f.produto.natureza, textprint::comp17,
             [&q] { return q.FieldByName(QStringLiteral("NATUREZA_VOLUME"))->AsString(); }),
    };
    // Column 0 means the form has no product code.
    if (f.colunaCodigo)
        produto.insert(produto.begin(),
                       Item(0, f.colunaCodigo, textprint::comp17,
                            [&q] { return q.FieldByName(QStringLiteral("CODIGO_PRODUTO_SIF"))->AsString(); }));
    for (ItemFolha& i : produto) i.corrente = true;

    while (!q.Eof()) {
        ++produtos;
        if (tela.antesProduto) tela.antesProduto();
        if (c.r == fim) quebra(Quebra);
        ImprimeFolha(tela.rd, produto, tela.col, c.r);
        c.quantidade += q.FieldByName(QStringLiteral("QUANTIDADE"))->AsFloat();
        c.peso += q.FieldByName(QStringLiteral("PESO"))->AsFloat();
        q.Next();
        c.L = c.r;
        ++c.r;
        tela.guarda(c);
        if (tela.aposProduto) tela.aposProduto();
        // Page 1's observation, right below its R - k products.
        if (produtos == f.R - k && !texto.isEmpty())
            while (!texto.isEmpty() && c.r > L && c.r < fim) linhaObservacao();
    }
    // The last page shows it again, unless its products were exactly R - k.
    if (produtos != f.R - k) texto = tela.textoObservacao ? tela.textoObservacao() : T;
    // A text of the last row when the first one reserved no rows has none to go to: the fill would turn
    // pages for ever.
    if (k == 0 && !longa) {
        if (membro.reservaTextoFinal && !texto.isEmpty()) {
            // The reserve is worked out now from the final text, so that L leaves room for it on
            // this page; members without reservaTextoFinal drop the text.
            k = LinhasObservacao(int(texto.size()), W);
            L = fim - 1 - k;
        } else {
            texto.clear();
        }
    }
    if (f.colunaPreenchimentoUnico) {
        // Here the text follows the products directly. With L = 31 and 5 products from row 20,
        // three lines print on 25 to 27 and one row of "x" on 28. From row L on, the text moves to
        // a new page.
        while (!texto.isEmpty() && c.r < fim) {
            if (c.r < L)
                linhaObservacao();
            else
                continuacao();
        }
        if (c.r < fim && c.r <= L) preenche(f.colunaPreenchimentoUnico);
    } else {
        // Here "x" rows come first and the text sits at the foot: with the same numbers, "x" on 25
        // to 31 and text on 32 to 34. Once the text is used up, the reserved rows are passed over
        // blank. Text left at fim goes on to another page.
        while (!texto.isEmpty() || c.r < fim) {
            if (c.r == fim && !texto.isEmpty()) continuacao();
            if (c.r < fim && c.r <= L) preenche(f.colunaPreenchimento);
            if (c.r > L && c.r < fim) linhaObservacao();
        }
    }
    // The last block is not followed by a page turn, and its totals are those of the last page
    // alone.
    bloco(Fim);
}

}  // namespace certificados
