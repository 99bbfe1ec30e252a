/*
 * Prints trade bills along two paths that share the form as their state. On the text path the
 * layout selects the rows into Q_Impressao_Duplicata, MontaDuplicatas turns them into 36-line
 * blocks of bytes, the bytes are handed over and only then are titles marked. On the component
 * path a layout draws inside Trabalho and uses the formatting helpers. The amount in words lives
 * in the form's extenso and texto1 to texto3, which the next bill overwrites, so it has to be set
 * before a bill's lines are put together.
 */
#include "printing/documents/tradebills/U_Impressao_Duplicata.h"

#include "core/U_DataModule_Library.h"
#include "core/U_Arquivos.h"
#include "core/U_Utilitarios.h"
#include "platform/rtl/SysUtils.h"
#include "platform/textprint/RDprint.h"
#include "platform/data/Database.h"
#include "platform/data/Dataset.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "printing/notes/formulario/U_FormularioNota.h"
#include "sales/notes/invoiced/U_Nota_Faturada.h"

namespace duplicata {

// The statement must already have a WHERE clause, use the alias nf and carry no ORDER BY, since
// both additions are plain text at its end.
QString ComNotasDaChave0(const QString& sql) {
    return sql + QStringLiteral("\nand nf.sequencial_nota_saida in ( SELECT NUMERO FROM VELDA.CLAUSULA_IN WHERE CHAVE = 0)") +
           QStringLiteral("\norder by nf.nota_saida");
}

// Works on the row where Q_Nota_Fiscal stands, so that query must be open on the note in question.
bool ListaComZizevidi(TF_Nota_Faturada& f) {
    f.Q_VerificaZizevidi.Close();
    f.Q_VerificaZizevidi.ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))
        ->SetAsFloat(f.Q_Nota_Fiscal.FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->AsFloat());
    f.Q_VerificaZizevidi.Open();
    return f.Q_VerificaZizevidi.FieldByName(QStringLiteral("QUANTIDADE"))->AsFloat() > 0;
}

void AbreDuplicatas(TF_Nota_Faturada& f) {
    auto abre = [&f] {
        f.Q_Impressao_Duplicata.Close();
        f.Q_Impressao_Duplicata.SQL().SetText(ComNotasDaChave0(f.sql_impressao_duplicata));
        f.Q_Impressao_Duplicata.Open();
    };
    abre();
    if (!f.Q_Impressao_Duplicata.IsEmpty()) return;
    if (!ListaComZizevidi(f)) return;
    // The lambda reads this field when it is called, so replacing the text first makes the second
    // call run the other statement.
    f.sql_impressao_duplicata = f.Q_DuplicataSemTitulo.SQL().Text();
    abre();
}

namespace {
// With 43 the slices are characters 0-42, 43-85 and 86-128. Anything beyond the third slice is
// dropped, and a short text leaves the later slices empty.
void Corta(TF_Nota_Faturada& f, int largura) {
    f.texto1 = f.extenso.mid(0, largura);
    f.texto2 = f.extenso.mid(largura, largura);
    f.texto3 = f.extenso.mid(2 * largura, largura);
}
}  // namespace

void Extenso(TF_Nota_Faturada& f, double valor, int largura) {
    f.Extenso1.SetValue(valor);
    f.extenso = f.Extenso1.Text();
    Corta(f, largura);
}

void ExtensoComAsteriscos(TF_Nota_Faturada& f, double valor) {
    f.Extenso1.SetValue(valor);
    // 135 asterisks exceed the 3 x 43 = 129 characters that print, so the three lines come out
    // full even for very short words.
    f.extenso = (f.Extenso1.Text() + QLatin1Char(' ') + RepeteCaractere(QLatin1Char('*'), 135)).trimmed();
    Corta(f, 43);
}

QString MaiusculasAZ(const QString& texto) {
    QString r = texto;
    for (QChar& c : r)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z')) c = QChar(c.unicode() - 'a' + 'A');
    return r;
}

void MarcaDuplicataImpressa(double sequencialTituloReceber) {
    data::Query q(&Data_Base(), QStringLiteral("Q_Situacao_Duplicata"));
    q.SQL().SetText(QStringLiteral(
        "UPDATE VELDA_FIN.TITULO_RECEBER SET SITUACAO_DUPLICATA = 'I'\n"
        " WHERE SEQUENCIAL_TITULO_RECEBER = :p_sequencial_titulo_receber AND SITUACAO_DUPLICATA = 'G'"));
    q.ParamByName(QStringLiteral("p_sequencial_titulo_receber"))->SetAsFloat(sequencialTituloReceber);
    q.ExecSQL();
}

PecaTexto Brancos(int n) {
    PecaTexto p;
    p.brancos = n;
    return p;
}
PecaTexto Coluna(int brancos, const QString& origem, const QString& mascara) {
    PecaTexto p;
    p.brancos = brancos;
    p.origem = origem;
    p.mascara = mascara;
    return p;
}
PecaTexto Aparado(int brancos, const QString& origem, int largura) {
    PecaTexto p = Coluna(brancos, origem);
    p.apara = true;
    p.largura = largura;
    return p;
}
PecaTexto Texto(int brancos, std::function<QString(const TF_Nota_Faturada&, const data::Dataset&)> valor) {
    PecaTexto p;
    p.brancos = brancos;
    p.valor = std::move(valor);
    return p;
}

QByteArray MontaDuplicatas(TF_Nota_Faturada& f, const TDuplicataTexto& layout, std::vector<double>* titulos) {
    data::Query& q = f.Q_Impressao_Duplicata;
    const QByteArray fimLinha("\r\n");
    QByteArray bytes;
    for (q.First(); !q.Eof(); q.Next()) {
        // Must come before the pieces are evaluated, because computed pieces read texto1 to texto3
        // from the form.
        Extenso(f, q.FieldByName(QStringLiteral("valor"))->AsFloat());
        // 37 entries let a line number serve directly as the index. Layouts must keep to 2 to 36,
        // and a line listed twice keeps its last text.
        std::vector<QString> linhas(37);
        for (const LinhaTexto& l : layout.linhas) {
            QString texto;
            for (const PecaTexto& p : l.pecas) {
                texto += Espacos(p.brancos);
                QString v;
                // A computed text takes precedence over a column; a piece with neither contributes
                // just its blanks.
                if (p.valor)
                    v = p.valor(f, q);
                else if (!p.origem.isEmpty())
                    v = formulario::Formata(q.FieldByName(p.origem)->Value(), p.mascara);
                // Trimming comes before filling, or it would strip the blanks that give the piece
                // its width.
                if (p.apara) v = v.trimmed();
                if (p.largura > 0) v = formulario::PreencheDireita(v, p.largura);
                texto += v;
            }
            linhas[size_t(l.linha)] = texto;
        }
        bytes += QByteArray("\x1B\x0F") + fimLinha;
        for (int i = 2; i <= 36; ++i) bytes += CodificaWindows1252(linhas[size_t(i)]) + fimLinha;
        if (titulos) {
            const data::Field* t = q.FindField(QStringLiteral("sequencial_titulo_receber"));
            // Bills built from a note without titles have no title to mark.
            if (t && !t->IsNull() && t->AsFloat() > 0) titulos->push_back(t->AsFloat());
        }
    }
    bytes += QByteArray("\x1B\x12") + fimLinha;
    return bytes;
}

void ImprimeDuplicataTexto(TF_Nota_Faturada& f, const TDuplicataTexto& layout) {
    layout.abre(f);
    std::vector<double> titulos;
    // Without marcaImpressa no list is passed, titulos stays empty and the function returns before
    // any update or commit.
    const QByteArray bytes = MontaDuplicatas(f, layout, layout.marcaImpressa ? &titulos : nullptr);
    formulario::EntregaBytes(bytes, layout.nome);
    if (titulos.empty()) return;
    for (double t : titulos) MarcaDuplicataImpressa(t);
    Data_Base().CommitAtOnce();
}

QString CabecalhoData(const QDateTime& data) {
    const QDate d = data.date();
    return QStringLiteral("%1 DE %2 DE %3")
        .arg(d.day(), 2, 10, QLatin1Char('0'))
        .arg(MaiusculasAZ(MesPorExtenso(d.month())))
        .arg(d.year(), 4, 10, QLatin1Char('0'));
}

// For example 1234.5 becomes "1.234,50", eight characters, with two blanks in front at the default
// width of 10.
QString Valor(double valor, int largura) { return AlinhaDireita(rtl::FormatFloat(QStringLiteral(",0.00"), valor), largura); }

// Anything other than "J", an empty type included, is formatted as a CPF.
QString Documento(const QString& tipoPessoa, const QString& cgc) {
    QString texto = cgc;
    return tipoPessoa == QLatin1String("J") ? FormataCNPJ(texto) : FormataCPF(texto);
}

QString LinhaExtenso(const QString& texto) { return MaiusculasAZ(LimpaCaracteresEspeciais(texto)); }

QString TextoOuVazio(const data::Dataset& d, const QString& coluna) {
    const data::Field* f = d.FindField(coluna);
    return f ? f->AsString() : QString();
}

// The body has to close the job itself. Abrir stays outside the try because a job that failed to
// open has nothing to discard, and Aberto is asked because the body may fail after closing.
void Trabalho(textprint::TRDprint& rd, const std::function<void()>& corpo) {
    rd.Abrir();
    try {
        corpo();
    } catch (...) {
        if (rd.Aberto()) rd.Cancela();
        throw;
    }
}

}  // namespace duplicata
