/*
 * Walks the report once from its first row, printing the products, then a row of asterisks and the
 * observation line by line, and closes every page through the member's fechamento hook. One
 * EstadoLinhasMemo carries the current row, the page's totals and the start values between this
 * loop and the hooks. The screen's memo is working space: the certificate observation is joined to
 * it at the start, and the kept text is put back on success and on failure.
 */
#include "printing/certificates/orderbased/U_LayoutPedidoLinhasMemo.h"

#include "core/U_Utilitarios.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/host/forms/U_CertificadoInspecao.h"
#include "platform/textprint/RDprint.h"
#include "platform/ui/Editors.h"
#include "platform/ui/StdCtrls.h"
#include "printing/certificates/U_ImpressaoCertificadoGuia.h"
#include "printing/certificates/orderbased/U_CertificadoInspecaoPedido.h"

using namespace certificados;
using textprint::comp17;
using textprint::normal;

QString EstadoLinhasMemo::Campo(const char* nome) const {
    return f.Q_Relatorio->FieldByName(QString::fromLatin1(nome))->AsString();
}

void EstadoLinhasMemo::Imp(int l, int c, const QString& texto, textprint::TFonte fonte) const {
    rd.ImpF(l, c, texto, fonte);
}

QString EstadoLinhasMemo::Diversos(const QString& valor) const {
    return f.ImprimeDiversos ? QStringLiteral("DIVERSOS") : valor;
}

void ValoresDigitadosLinhasMemo(EstadoLinhasMemo& e) {
    auto valor = [&](const ui::Edit* edit, const char* coluna) {
        return edit->Text().trimmed().isEmpty() ? e.Campo(coluna) : edit->Text();
    };
    e.consignatario = valor(e.f.edit_consignatario, "CONSIGNATARIO");
    e.remetente = valor(e.f.edit_remetente, "REMETENTE");
    e.embarcador = valor(e.f.edit_embarcador, "EMBARCADOR");
}

void ValoresIniciaisLinhasMemo(EstadoLinhasMemo& e) {
    ValoresDigitadosLinhasMemo(e);
    const QDate digitada = e.f.edit_data_emissao->Date();
    e.dataEmissao = digitada.isValid()
                        ? digitada
                        : e.f.Q_Relatorio->FieldByName(QStringLiteral("DATA_EMISSAO"))->AsDateTime().date();
}

// An empty report has no issue date: its cells stay empty.
QString DiaLinhasMemo(const QDate& d) {
    return d.isValid() ? FormataDia(d) : QString();
}

QString MesLinhasMemo(const QDate& d) {
    return d.isValid() ? MesPorExtenso(DecodificaDataHora(QDateTime(d, QTime(0, 0))).Mes) : QString();
}

QString AnoLinhasMemo(const QDate& d, bool doisDigitos) {
    return d.isValid() ? FormataAno(d, doisDigitos) : QString();
}

void ImprimeLayoutPedidoLinhasMemo(TF_CertificadoInspecao& f, textprint::TRDprint& rd,
                                   const LayoutPedidoLinhasMemo& l, const GanchosLinhasMemo& g) {
    data::Query& q = *f.Q_Relatorio;
    EstadoLinhasMemo e{f, rd};
    q.First();
    const QString guardado = l.guardaAparado ? f.Memo1->Text().trimmed() : f.Memo1->Text();
    try {
        const QString obsCertificado =
            l.juntaObsCertificado ? q.FieldByName(QStringLiteral("OBSERVACAO_CERTIFICADO"))->AsString() : QString();
        // A blank observation leaves the memo untouched. Otherwise "LOTE 5 " and "VISTO" give
        // "LOTE 5 VISTO" with juntaMemoAparado, and two blanks between them without it; the outer
        // trim drops the leading blank an empty memo would leave.
        if (!obsCertificado.trimmed().isEmpty()) {
            const QString t = l.juntaMemoAparado ? f.Memo1->Text().trimmed() : f.Memo1->Text();
            f.Memo1->SetText((t + QLatin1Char(' ') + obsCertificado).trimmed());
        }
        if (g.valoresIniciais) g.valoresIniciais(e);
        e.linha = l.primeiraLinha;
        e.peso = e.quantidade = 0;

        // First row past the area: with primeiraLinha 8 and linhasPorPagina 10 it is 18, and rows
        // 8 to 17 print. The equality tests below suffice because the row grows by one and is
        // tested before each printed row.
        const int cheia = l.primeiraLinha + l.linhasPorPagina;
        // The closing hook may read onde and the totals, so onde is set before it and the totals
        // are cleared only after it.
        auto fechaPagina = [&](FechamentoLinhasMemo onde) {
            e.onde = onde;
            g.fechamento(e);
            rd.Novapagina();
            e.peso = e.quantidade = 0;
            e.linha = l.primeiraLinha;
        };

        while (!q.Eof()) {
            // The report already stands on the next row to print, while the start values stay the
            // old note's until novaNota runs. Closing the page here takes the row back to the top,
            // so the full-page test below does not close it twice.
            if (g.mudaNota && g.mudaNota(e)) {
                fechaPagina(FechamentoLinhasMemo::Nota);
                if (g.novaNota) g.novaNota(e);
            }
            if (e.linha == cheia) fechaPagina(FechamentoLinhasMemo::Produtos);
            const double peso = q.FieldByName(QStringLiteral("PESO"))->AsFloat();
            const double quantidade = q.FieldByName(QString::fromLatin1(l.campoQuantidade))->AsFloat();
            e.Imp(e.linha, l.colunaDescricao, e.Campo("DESCRICAO"));
            e.Imp(e.linha, l.colunaPeso, FormataPeso(peso));
            e.Imp(e.linha, l.colunaQuantidade, FormataQuantidade(quantidade, 9));
            e.Imp(e.linha, l.colunaNatureza, e.Campo(l.campoNatureza));
            e.quantidade += quantidade;
            e.peso += peso;
            q.Next();
            VerificaDiversosPedido(f);
            ++e.linha;
        }

        const QStringList linhas = g.linhasObservacao ? g.linhasObservacao(e) : f.Memo1->LineList();
        // Without observation lines a full page gets no asterisks and no extra page. With lines
        // the full page is closed first, and the asterisks are then left out because they are not
        // printed on an area's first row; a report without products gets none for the same reason.
        if (!linhas.isEmpty() || e.linha < cheia) {
            if (e.linha == cheia) fechaPagina(FechamentoLinhasMemo::Asteriscos);
            if (e.linha != l.primeiraLinha) {
                e.Imp(e.linha, l.colunaAsteriscos, RepeteCaractere(QLatin1Char('*'), l.asteriscos), normal);
                ++e.linha;
            }
        }
        for (int i = 0; i < linhas.size(); ++i) {
            if (e.linha == cheia) fechaPagina(FechamentoLinhasMemo::Observacao);
            if (i == 0 || e.linha == l.primeiraLinha) e.Imp(e.linha, l.colunaObs, QStringLiteral("OBS:"), l.fonteObs);
            // An empty optional prints no text but still uses up its row.
            const std::optional<QString> texto = g.textoObservacao ? g.textoObservacao(e, i, linhas[i])
                                                 : g.textoLinha     ? g.textoLinha(linhas[i])
                                                                    : linhas[i];
            if (texto) e.Imp(e.linha, l.colunaTextoObs, *texto, l.fonteTextoObsPropria.value_or(l.fonteObs));
            ++e.linha;
        }
        // No new page follows this block. If the observation ran onto a page without products, its
        // totals are zero.
        e.onde = FechamentoLinhasMemo::Ultimo;
        g.fechamento(e);
        if (g.aoTerminar) g.aoTerminar(e);
    } catch (...) {
        // A failed print must not leave the certificate observation in the memo: the next one would
        // join it again.
        f.Memo1->SetText(guardado);
        throw;
    }
    f.Memo1->SetText(guardado);
}
