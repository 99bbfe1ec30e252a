/*
 * Turns tables of fields into text placed on a form's grid, and works out how a body spreads over
 * one or more sheets. A field travels from Campos through Campo1, which gets its text from
 * Conteudo and places it with Imp. The planners only calculate and print nothing, so a caller
 * knows the sheets and lines before the first one is printed; ImprimeContinuo then carries out a
 * finished plan. The running row `linha` is shared state: the printing methods move it, and fields
 * marked `corrente` are placed relative to it.
 */
#include "printing/notes/formulario/U_FormularioNota.h"

#include <QDateTime>
#include <QFile>
#include <algorithm>

#include "core/U_Utilitarios.h"
#include "core/U_VELDA.h"
#include "platform/data/Dataset.h"
#include "platform/data/Field.h"
#include "platform/hostdb/Decimal.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/textprint/RDprint.h"
#include "platform/textprint/Saida.h"
#include "platform/ui/CommonDialogs.h"

namespace formulario {

void EntregaBytes(const QByteArray& bytes, const QString& base) {
    if (!textprint::PastaSaida().isEmpty()) {
        QFile arquivo(textprint::NovoArquivoSaida(base, QStringLiteral(".txt")));
        // The flush is part of the test because write may only fill the file's buffer, and a full
        // disk can then show up as late as here. The || stops at the first failure, so nothing is
        // written to a file that did not open.
        if (!arquivo.open(QIODevice::WriteOnly) || arquivo.write(bytes) != bytes.size() || !arquivo.flush())
            throw rtl::Exception(
                QStringLiteral("Não foi possível gravar %1: %2").arg(arquivo.fileName(), arquivo.errorString()));
        return;
    }
    textprint::EnviaBytes(bytes, false, QString(), QStringLiteral("PRN"), base);
}


QString PreencheEsquerda(const QString& texto, int largura) {
    if (texto.size() >= largura) return texto;
    return QString(largura - texto.size(), QLatin1Char(' ')) + texto;
}

QString PreencheDireita(const QString& texto, int largura) {
    // The last argument makes leftJustified cut a longer text; without it the text would run into
    // the next field.
    return texto.leftJustified(largura, QLatin1Char(' '), true);
}

// Everything but digits is dropped first, so a number stored with or without separators gives the
// same result. The digits are padded on the right before they are split: "123" for a person gives
// "123.   .   -  ". Digits beyond the 14 or 11 are ignored.
QString MascaraDocumento(const QString& tipoPessoa, const QString& documento) {
    QString d;
    for (QChar c : documento)
        if (c.isDigit()) d += c;
    const bool juridica = tipoPessoa.trimmed() == QLatin1String("J");
    d = d.leftJustified(juridica ? 14 : 11, QLatin1Char(' '));
    if (juridica)
        return d.mid(0, 2) + QLatin1Char('.') + d.mid(2, 3) + QLatin1Char('.') + d.mid(5, 3) + QLatin1Char('/') +
               d.mid(8, 4) + QLatin1Char('-') + d.mid(12, 2);
    return d.mid(0, 3) + QLatin1Char('.') + d.mid(3, 3) + QLatin1Char('.') + d.mid(6, 3) + QLatin1Char('-') +
           d.mid(9, 2);
}

// For form number 1234, a stored "987-1-2" gives "1234-1-2", since the first '-' decides. Any
// fraction in the number is dropped by the conversion.
QString NumeroTituloFormulario(double numeroFormulario, const QString& numeroGuardado) {
    const QString numero = QString::number(qlonglong(numeroFormulario));
    const int traco = numeroGuardado.indexOf(QLatin1Char('-'));
    return traco < 0 ? numero : numero + numeroGuardado.mid(traco);
}

// Fills each line with as many words as fit: at width 10, "nota de saida avulsa" gives "nota de",
// "saida" and "avulsa", because "nota de saida" would need 13. Runs of blanks count as one, and a
// line feed is no separator but stays inside its word.
QStringList QuebraPalavras(const QString& texto, int largura, bool cortaLongas) {
    QStringList linhas;
    QString atual;
    QString palavra;
    auto fechaPalavra = [&] {
        if (palavra.isEmpty()) return;
        // The test for a positive width matters: with 0 the loop below would remove nothing and
        // never end. The open line is closed first to keep the order. At width 4, "abcdefghij"
        // gives "abcd" and "efgh", while "ij" stays open for the next word.
        if (cortaLongas && largura > 0 && palavra.size() > largura) {
            if (!atual.isEmpty()) linhas << atual;
            while (palavra.size() > largura) {
                linhas << palavra.left(largura);
                palavra.remove(0, largura);
            }
            atual = palavra;
        } else if (atual.isEmpty())
            atual = palavra;
        else if (atual.size() + 1 + palavra.size() <= largura)
            atual += QLatin1Char(' ') + palavra;
        else {
            linhas << atual;
            atual = palavra;
        }
        palavra.clear();
    };
    for (QChar c : texto) {
        if (c == QLatin1Char(' ') || c == QLatin1Char('\t'))
            fechaPalavra();
        else
            palavra += c;
    }
    // The last word has no blank behind it to close it.
    fechaPalavra();
    if (!atual.isEmpty()) linhas << atual;
    return linhas;
}

// 1234567 gives "234567" and 1000012 gives "000012": the cut works on the digits as text, so zeros
// in front survive. The mask plays no part in that case.
QString NumeroSeisDigitos(double numero, const QString& mascara) {
    const QString digitos = QString::number(qlonglong(numero));
    if (digitos.size() > 6) return digitos.right(6);
    return mascara.isEmpty() ? digitos : rtl::FormatFloat(mascara, numero);
}

namespace {
// The search is case-sensitive: a mask with neither a lowercase "dd" nor "yy", such as one for the
// time alone, is taken as a numeric one.
bool MascaraDeData(const QString& mascara) {
    return mascara.contains(QLatin1String("dd")) || mascara.contains(QLatin1String("yy"));
}
}  // namespace

QString Formata(const QVariant& valor, const QString& mascara) {
    if (mascara.isEmpty()) return valor.isValid() ? valor.toString() : QString();
    if (MascaraDeData(mascara)) {
        if (!valor.isValid()) return QString();
        const QDateTime momento = valor.toDateTime();
        return rtl::FormatDateTime(mascara, momento);
    }
    return rtl::FormatFloat(mascara, valor.isValid() ? valor.toDouble() : 0.0);
}

Campo Fixo(int linha, int coluna, const QString& origem, const QString& mascara, int corte, int largura,
           textprint::TFonte estilo) {
    Campo c;
    c.linha = linha;
    c.coluna = coluna;
    c.origem = origem;
    c.mascara = mascara;
    c.corte = corte;
    c.largura = largura;
    c.estilo = estilo;
    return c;
}

Campo TerminaEm(Campo campo) {
    campo.terminaNaColuna = true;
    return campo;
}

Campo Literal(int linha, int coluna, const QString& texto, textprint::TFonte estilo) {
    Campo c;
    c.linha = linha;
    c.coluna = coluna;
    c.literal = texto;
    c.estilo = estilo;
    return c;
}

Campo Corrente(int coluna, const QString& origem, const QString& mascara, int corte, int largura,
               textprint::TFonte estilo) {
    // Row 0 is an offset here, so the field lands on the running row itself.
    Campo c = Fixo(0, coluna, origem, mascara, corte, largura, estilo);
    c.corrente = true;
    return c;
}

Campo Alinhado(Campo campo, TAlinhamento alinhamento, int largura) {
    campo.alinhamento = alinhamento;
    campo.largura = largura;
    return campo;
}

Campo Se(Campo campo, std::function<bool(const data::Dataset&)> condicao) {
    campo.condicao = std::move(condicao);
    return campo;
}

Campo Calculado(int linha, int coluna, std::function<QString(const data::Dataset&)> valor, textprint::TFonte estilo) {
    // The empty literal is never used while `valor` is set, because Conteudo looks at the function
    // first.
    Campo c = Literal(linha, coluna, QString(), estilo);
    c.valor = std::move(valor);
    return c;
}

PlanoCorpo PlanejaCorpo(int primeiraLinha, int itens, const std::vector<BlocoCorpo>& blocos, int ultimaLinha) {
    PlanoCorpo plano;
    int livre = primeiraLinha + itens;  // the first line nothing holds yet
    for (const BlocoCorpo& b : blocos) {
        const int inicio = std::max(b.linha > 0 ? b.linha : livre, livre);
        plano.inicio.push_back(inicio);
        if (b.linhas > 0) livre = inicio + b.linhas;
    }
    plano.ultima = livre - 1;
    plano.cabe = plano.ultima <= ultimaLinha;
    return plano;
}

void TFormularioNota::Imp(int l, int coluna, const QString& texto, textprint::TFonte estilo) {
    // The methods of this class place their text through here, so the shift applies to fixed and
    // running rows alike: with a shift of 2, row 22 prints on 20. Only the local copy changes, not
    // the running row.
    l -= deslocamentoLinhas;
    if (estilo.Bits() == 0)
        rd_.Imp(l, coluna, texto);
    else
        rd_.ImpF(l, coluna, texto, estilo);
}

// The content comes from the function, else the column, else the literal. The cuts run before the
// fitting, so padding is never cut away: "ABCDEFGH" with corteInicio 3, corte 4 and largura 6
// becomes "CDEF" and then, padded on the left, "  CDEF".
QString TFormularioNota::Conteudo(const Campo& campo, const data::Dataset& origem) const {
    if (campo.condicao && !campo.condicao(origem)) return QString();
    QString texto;
    if (campo.valor)
        texto = campo.valor(origem);
    else if (!campo.origem.isEmpty())
        texto = Formata(origem.FieldByName(campo.origem)->Value(), campo.mascara);
    else
        texto = campo.literal;
    if (campo.corteInicio > 0) texto = texto.mid(campo.corteInicio - 1);
    if (campo.corte > 0) texto = texto.left(campo.corte);
    if (campo.largura > 0) {
        switch (campo.alinhamento) {
            case TAlinhamento::PreencheEsquerda:
                texto = PreencheEsquerda(texto, campo.largura);
                break;
            case TAlinhamento::AlinhaDireita:
                texto = AlinhaDireita(texto, campo.largura);
                break;
            case TAlinhamento::AlinhaEsquerda:
                texto = AlinhaEsquerda(texto, campo.largura);
                break;
            case TAlinhamento::PreencheDireita:
                texto = PreencheDireita(texto, campo.largura);
                break;
        }
    }
    return texto;
}

void TFormularioNota::Campo1(const Campo& campo, const data::Dataset& origem) {
    // Conteudo tests the condition again, so it runs twice for a printed field and should have no
    // side effects.
    if (campo.condicao && !campo.condicao(origem)) return;
    const QString texto = Conteudo(campo, origem);
    if (texto.isEmpty()) return;
    // A four-character text that ends in column 80 starts at 80 + 1 - 4 = 77.
    const int coluna = campo.terminaNaColuna ? campo.coluna + 1 - int(texto.size()) : campo.coluna;
    Imp(campo.corrente ? linha + campo.linha : campo.linha, coluna, texto, campo.estilo);
}

void TFormularioNota::Campos(const std::vector<Campo>& tabela, const data::Dataset& origem) {
    for (const Campo& c : tabela) Campo1(c, origem);
}

// `porLinha` runs before the row is placed, with `linha` already on it, so a callback that moves
// `linha` moves the row too. The parameter `itens` hides the counter of the same name, which this
// loop does not touch.
void TFormularioNota::Itens(const std::vector<Campo>& tabela, data::Dataset& itens, int primeiraLinha,
                            const std::function<void(const data::Dataset&)>& porLinha) {
    linha = primeiraLinha;
    for (itens.First(); !itens.Eof(); itens.Next(), ++linha) {
        if (porLinha) porLinha(itens);
        Campos(tabela, itens);
    }
}

// At width 60 the pieces start at 0, 60 and 120, and what lies beyond 180 characters is not
// printed. An empty text leaves the row where it was.
void TFormularioNota::ImprimeDadosAdicionais(const QString& texto, int coluna, int largura, bool contaItens) {
    const QString linhaUnica = TextoEmUmaLinha(texto);
    for (int i = 0; i < 3; ++i) {
        const QString peca = linhaUnica.mid(i * largura, largura);
        if (peca.isEmpty()) continue;
        Imp(linha, coluna, peca);
        ++linha;
        if (contaItens) ++itens;
    }
}

void TFormularioNota::ImprimeTextoComQuebras(const QString& texto, int coluna, bool contaItens,
                                             const std::function<void()>& antesDaLinha) {
    const QString limpo = LimpaCaracteresEspeciais(texto);
    if (!limpo.contains(QLatin1Char('\r'))) {
        Imp(linha, coluna, limpo);
        return;
    }
    // A CR LF pair splits at the CR and leaves the LF at the start of the next part, where it is
    // removed below. Three parts move the row by two, so it ends on the last part and not after
    // it.
    const QStringList partes = limpo.split(QLatin1Char('\r'));
    for (int i = 0; i < partes.size(); ++i) {
        if (i > 0) {
            ++linha;
            if (contaItens) ++itens;
            // The callback may start a new sheet and change `linha`; the Imp below reads the row
            // only afterwards.
            if (antesDaLinha) antesDaLinha();
        }
        Imp(linha, coluna, SubstituiTexto(partes[i], QStringLiteral("\n"), QString()));
    }
}

// With a last column of 80, entries of 30 characters and 2 blanks, the first two start in columns
// 1 and 33; the third would start in 65 and goes to the next row. The column is local, so each
// call starts again at 1, while `linha` stays on the row of the last entry.
void TFormularioNota::FaturaCorrida(const QStringList& entradas, int ultimaColuna, int espaco) {
    int coluna = 1;
    for (const QString& entrada : entradas) {
        if (entrada.size() + coluna > ultimaColuna) {
            ++linha;
            coluna = 1;
        }
        Imp(linha, coluna, entrada);
        coluna += entrada.size() + espaco;
    }
}

TCorpoContinuo::TCorpoContinuo(const std::vector<Linha>& linhas, int capacidade)
    : TCorpoContinuo(linhas, capacidade, Opcoes{}) {}

// Walks the rows once and marks those after which a sheet ends. With capacity 10 and 25 rows of
// weight 1 that carry a value, the breaks fall after rows 10 and 19, because the second sheet
// gives one place to the brought-forward line; 6 rows remain and there are 3 sheets.
TCorpoContinuo::TCorpoContinuo(const std::vector<Linha>& linhas, int capacidade, const Opcoes& opcoes) {
    quebra_.assign(linhas.size(), false);
    acumulado_.assign(linhas.size(), 0);
    int pesoTotal = 0;
    for (const Linha& l : linhas) pesoTotal += l.peso;
    const bool quebra = opcoes.pesoSemQuebra <= 0 || pesoTotal > opcoes.pesoSemQuebra;
    int naFolha = 0;
    int cabecalho = 0;  // the brought-forward line of a continuation sheet
    int folha = opcoes.capacidadePrimeira > 0 ? opcoes.capacidadePrimeira : capacidade;
    double total = 0;
    for (size_t i = 0; i < linhas.size(); ++i) {
        naFolha += linhas[i].peso;
        total += linhas[i].valor;
        acumulado_[i] = total;
        int restante = 0;
        for (size_t j = i + 1; j < linhas.size(); ++j) restante += linhas[j].peso;
        // With `ultimaCheia` a sheet stays open while everything left still fits the full
        // capacity: ten last rows on a continuation sheet of 10 stay together, where the normal
        // limit of 9 would split off the tenth.
        const bool cabeNaUltima = opcoes.ultimaCheia && naFolha + restante <= folha;
        if (quebra && naFolha >= folha - cabecalho && !cabeNaUltima &&
            (i + 1 < linhas.size() || opcoes.quebraAposUltima)) {
            quebra_[i] = true;
            ++folhas_;
            naFolha = 0;
            // Only the first sheet can have a capacity of its own.
            folha = capacidade;
            cabecalho = total != 0 && opcoes.transporteOcupa ? 1 : 0;
        }
    }
    pesoUltima_ = naFolha;
    transporteUltima_ = folhas_ > 1 && cabecalho == 1;
}

void TCorpoContinuo::QuebraNoFim() {
    // An empty body has no row to break after, and a second call finds the mark already set, so
    // the sheet is counted only once.
    if (quebra_.empty() || quebra_.back()) return;
    quebra_.back() = true;
    ++folhas_;
    pesoUltima_ = 0;
    transporteUltima_ = false;  // nothing follows the brought-forward line's place on the foot's sheet
}


// Goes through the rows and then the closing block, giving each a sheet and a line. The row
// vectors run parallel to `linhas`, and the per-sheet vectors get one entry as each sheet closes,
// with the last sheet's added at the end.
PlanoContinuo PlanejaContinuo(const std::vector<LinhaContinua>& linhas, int linhasBloco, const RegraContinua& r) {
    PlanoContinuo plano;
    int folha = 1, usadas = 0, linha = r.linhaPrimeira, capacidade = r.capacidadePrimeira;
    int ultimaDasLinhas = r.linhaPrimeira - 1;
    double total = 0;
    const auto novaFolha = [&] {
        // The amount and last line of the closing sheet are stored before the state is reset.
        // `total` does not yet hold the row that caused the change, since that row is added only
        // after it is placed.
        plano.transportado.push_back(total);
        plano.ultimaDasLinhas.push_back(ultimaDasLinhas);
        ++folha;
        usadas = 0;
        const bool semTransporte = r.transporteSoComValor && !(total > 0);
        // Example with linhaSeguintes 23 and capacity 10: with an amount to bring forward the rows
        // start on 23; without one they start on 22 and the sheet holds 11.
        linha = semTransporte ? r.linhaSeguintes - 1 : r.linhaSeguintes;
        ultimaDasLinhas = linha - 1;
        capacidade = r.capacidadeSeguintes + (semTransporte ? 1 : 0);
    };
    for (const LinhaContinua& l : linhas) {
        // The row goes to the next sheet when it would pass the sheet's capacity or its last line; a
        // sheet never closes without a further row, and a row larger than a sheet still takes one.
        const bool passa = usadas + l.unidades > capacidade || (r.ultimaLinha > 0 && linha + l.linhas - 1 > r.ultimaLinha);
        if (usadas > 0 && passa) novaFolha();
        plano.folha.push_back(folha);
        plano.linha.push_back(linha);
        usadas += l.unidades;
        linha += l.linhas;
        if (l.linhas > 0) ultimaDasLinhas = linha - 1;
        total = hostdb::decimal::add(total, l.valor);
    }
    // The closing block: whole on the last sheet of the rows, else whole on a further sheet, else spread
    // over as many sheets as it needs.
    const int janelaVazia = r.blocoUltima - std::max(r.blocoPrimeira, r.linhaSeguintes) + 1;
    bool vazia = linhas.empty();
    for (int k = 0; k < linhasBloco;) {
        const int resto = linhasBloco - k;
        const int inicio = std::max(r.blocoPrimeira, linha);
        // The second condition ends the loop when even a fresh sheet has no room for the block:
        // the rest is then placed past `blocoUltima` instead of opening sheets without end.
        if (inicio + resto - 1 <= r.blocoUltima || (vazia && janelaVazia <= 0)) {
            for (int j = 0; j < resto; ++j) {
                plano.folhaBloco.push_back(folha);
                plano.linhaBloco.push_back(inicio + j);
            }
            break;
        }
        // Moves the block whole when a fresh sheet can hold it. Setting `vazia` keeps this branch
        // from running twice, and the next pass places the block.
        if (k == 0 && !vazia && resto <= janelaVazia) {
            novaFolha();
            vazia = true;
            continue;
        }
        const int inicioTransporte = std::max(r.blocoPrimeira, linha + r.linhasTransporte);
        const int cabe = std::max(0, std::min(resto, r.blocoUltima - inicioTransporte + 1));
        for (int j = 0; j < cabe; ++j) {
            plano.folhaBloco.push_back(folha);
            plano.linhaBloco.push_back(inicioTransporte + j);
        }
        k += cabe;
        novaFolha();
        vazia = true;
    }
    plano.transportado.push_back(total);
    plano.ultimaDasLinhas.push_back(ultimaDasLinhas);
    plano.folhas = folha;
    return plano;
}

// `linhas` must be the same list the plan was made from, as the plan is read by the same index.
// The first sheet gets no `abre` and the last no `fecha`, so its opening and closing are left to
// the caller.
void ImprimeContinuo(TFormularioNota& p, const PlanoContinuo& plano, const std::vector<LinhaContinua>& linhas,
                     const std::vector<LinhaContinua>& bloco, const FolhasContinuas& folhas) {
    int atual = 1;
    // `fecha` runs before the page change so that its text lands on the sheet being left, and
    // `abre` after it, with the new number. The loop takes one sheet at a time, so a jump over
    // several sheets still closes and opens each of them.
    const auto vaiPara = [&](int folha) {
        while (atual < folha) {
            const double transportado = plano.transportado[size_t(atual - 1)];
            if (folhas.fecha) folhas.fecha(atual, plano.folhas, transportado, plano.ultimaDasLinhas[size_t(atual - 1)]);
            p.Impressora().Novapagina();
            ++atual;
            if (folhas.abre) folhas.abre(atual, plano.folhas, transportado);
        }
    };
    for (size_t i = 0; i < linhas.size(); ++i) {
        vaiPara(plano.folha[i]);
        // Set before the callback, so fields relative to the running row land on the planned line.
        // Block lines below get their line only as an argument.
        p.linha = plano.linha[i];
        if (linhas[i].imprime) linhas[i].imprime(p, plano.linha[i]);
    }
    for (size_t k = 0; k < bloco.size() && k < plano.folhaBloco.size(); ++k) {
        vaiPara(plano.folhaBloco[k]);
        if (bloco[k].imprime) bloco[k].imprime(p, plano.linhaBloco[k]);
    }
    // Moves on to the last planned sheet even when no row or block line has led there.
    vaiPara(plano.folhas);
}

bool ConfirmaImpressora(ui::PrintDialog& dialogo, textprint::TRDprint& rd) {
    dialogo.AllowPrintToFile = !textprint::PastaSaida().isEmpty();
    // Clears a choice left in the dialog from before, as the option is not offered now and could
    // not be unticked.
    if (!dialogo.AllowPrintToFile) dialogo.PrintToFile = false;
    if (!dialogo.Execute()) return false;
    // Reached only after confirmation; a cancelled dialog leaves the component's setting as it
    // was.
    rd.ArquivoPdf = dialogo.PrintToFile;
    return true;
}

}  // namespace formulario
