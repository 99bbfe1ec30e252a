/*
 * Replaces the report's SQL with the per-note query, then walks it, closing a certificate whenever
 * NOTAS changes and a page whenever the twelve rows from 11 are taken. The sums cover one page,
 * while K counts the note's items across its pages. An observation, when there is one, is printed
 * inside the product loop, as soon as the rows left are just enough for it or the note's last item
 * is out.
 */
#include "printing/certificates/orderbased/layouts/U_ImpressaoCertificadoSanitarioDramor.h"

#include "core/U_Biblioteca.h"
#include "core/U_VELDA.h"
#include "core/U_Utilitarios.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/host/forms/U_CertificadoInspecao.h"
#include "platform/hostdb/Decimal.h"
#include "platform/rtl/SysUtils.h"
#include "platform/textprint/RDprint.h"
#include "platform/ui/Editors.h"
#include "platform/ui/StdCtrls.h"
#include "printing/certificates/U_ImpressaoCertificadoGuia.h"
#include "printing/certificates/orderbased/U_CertificadoInspecaoPedido.h"
#include "printing/certificates/orderbased/U_ImpressaoCertificadoPedido.h"
#include "printing/certificates/orderbased/layouts/U_ImpressaoCertificadoSanitarioTolmar.h"

using namespace certificados;
using textprint::comp17;
using textprint::normal;

namespace {

constexpr int kPrimeiraLinha = 11;
constexpr int kLinhasBanda = 12;
constexpr int kLargura = 126;

}  // namespace

void ImprimeCertificadoSanitarioPedidoDramor(TF_CertificadoInspecao** formulario) {
    TF_CertificadoInspecao& f = **formulario;
    data::Query& q = *f.Q_Relatorio;
    textprint::TRDprint& rd = *f.RDprint2;
    auto campo = [&q](const char* nome) { return q.FieldByName(QString::fromLatin1(nome))->AsString(); };
    auto valor = [&q](const char* nome) { return q.FieldByName(QString::fromLatin1(nome))->AsFloat(); };
    auto imp = [&rd](int linha, int coluna, const QString& texto, textprint::TFonte fonte = comp17) {
        rd.ImpF(linha, coluna, texto, fonte);
    };
    auto digitado = [](const ui::CustomEdit* e, const QString& relatorio) {
        return e->Text().trimmed().isEmpty() ? relatorio : e->Text();
    };

    // The form's own query is reused, so after the print it holds the per-note rows and no longer
    // the ones it came with.
    q.Close();
    q.SQL().SetText(RelatorioPorNotaTolmar(true));
    q.Open();

    auto textoObservacao = [&] {
        return (f.Memo1->Text() + QLatin1Char(' ') + campo("OBSERVACAO_CERTIFICADO")).trimmed();
    };
    auto montaObservacao = [&] {
        // The 126 asterisks fill the first row exactly, so the text starts on the second one,
        // after "Obs:".
        return QString(kLargura, QLatin1Char('*')) + QStringLiteral("Obs:") + textoObservacao();
    };
    QString obs = montaObservacao();
    // Rows the observation needs, rounded up: 200 characters of text make 126 + 4 + 200 = 330,
    // hence three rows. Without text N is 0 and the loop prints no observation.
    const int N = textoObservacao().isEmpty() ? 0 : (int(obs.size()) + kLargura - 1) / kLargura;

    q.First();
    const QString consignatario = digitado(f.edit_consignatario, campo("CONSIGNATARIO"));
    QString remetente, embarcador;
    // For this sender both names come from fixed sources, and a typed sender or shipper is passed
    // over.
    if (campo("REMETENTE") == QLatin1String(kRemetenteArravinda)) {
        remetente = RazaoSocialEmpresaArravinda();
        embarcador = QString::fromLatin1(kEmbarcadorArravinda);
    } else {
        remetente = digitado(f.edit_remetente, campo("REMETENTE"));
        embarcador = digitado(f.edit_embarcador, campo("EMBARCADOR"));
    }
    const QDate digitada = f.edit_data_emissao->Date();
    // A date not later than 30/12/1899 counts as not typed, and the server's date is taken.
    const QDate emissao = digitada.isValid() && digitada > QDate(1899, 12, 30) ? digitada : DataHoraServidor().date();
    QString nota = campo("NOTAS");

    const int B = kPrimeiraLinha;
    int R = B, L = B, K = 0;
    double peso = 0, quantidade = 0;

    auto bloco = [&](const QString& notas) {
        imp(24, 22, notas);
        imp(24, 52, f.edSerie->Text());
        imp(24, 76, FormataPeso(peso));
        imp(24, 97, FormataQuantidade(quantidade));
        imp(24, 116, FormataGraus(f.edGrau1->Text(), f.edGrau2->Text()));
        imp(26, 86, remetente);
        imp(27, 86, f.ImprimeDiversos ? QStringLiteral("DIVERSOS") : consignatario);
        imp(28, 86, embarcador);
        imp(29, 29, campo("MEIO_TRANSPORTE"));
        imp(29, 86, f.ImprimeDiversos ? QStringLiteral("DIVERSOS") : campo("DESTINO"));
        imp(30, 30, FormataHoraLacre(f.edHoraLacre->Time()));
        imp(30, 86, campo("NUMERO_LACRE"));
        imp(31, 61, FormataVias(f.edVias->Value()));
        imp(34, 76, FormataDia(emissao), normal);
        imp(34, 86, MesPorExtenso(emissao.month()), normal);
        imp(34, 126, FormataAno(emissao, true), normal);
    };
    // The asterisk row, the text in lines of 126 and "X" lines down to the band's end.
    auto blocoObservacao = [&] {
        for (;;) {
            // Both must hold: the text is used up and R has passed row 22. Until then an emptied
            // obs is padded to a whole X row, which fills the rows under the text.
            if (obs.size() <= 1 && R - B > kLinhasBanda - 1) break;
            if (obs.size() < kLargura) obs = obs.leftJustified(kLargura, QLatin1Char('X'));
            imp(R, 9, RemoveCharCertificadoInspecao(f, obs.left(kLargura).trimmed()));
            obs.remove(0, kLargura);
            ++R;
        }
    };

    while (!q.Eof()) {
        if (campo("NOTAS") != nota) {
            // The query already stands on the next note here, so the number printed is the one
            // kept in nota.
            bloco(rtl::FormatFloat(QStringLiteral("0"), nota.toDouble()));
            R = B;
            // K starts again only with a new note. The page break below leaves it alone, because
            // it is compared with the item count of the whole note.
            K = 0;
            rd.Novapagina();
            peso = quantidade = 0;
            nota = campo("NOTAS");
        }
        if (R - B == kLinhasBanda) {
            bloco(campo("NOTAS"));
            R = B;
            imp(L, 124, QStringLiteral("CONTINUA..."));
            rd.Novapagina();
            peso = quantidade = 0;
        }
        imp(R, 9, campo("DESCRICAO"));
        imp(R, 76, FormataPeso(valor("PESO")));
        imp(R, 97, FormataQuantidade(valor("QUANTIDADE")));
        imp(R, 110, campo("NATUREZA_VOLUME"));
        ++K;
        quantidade = hostdb::decimal::add(quantidade, valor("QUANTIDADE"));
        peso = hostdb::decimal::add(peso, valor("PESO"));
        ++R;
        // With N = 3 the first test is met after the ninth product: rows 20 to 22 are left and the
        // observation takes them. A note of two items meets the second test after row 12, and the
        // observation runs from 13 to 22. Either way R ends at 23, so a further product of the
        // same note starts a page.
        if (N > 0 && (R - B == kLinhasBanda - N || int(valor("QTDE_ITEM_NOTA")) == K)) {
            blocoObservacao();
            // The block has used up obs, so it is rebuilt whole for the next page or note.
            obs = montaObservacao();
        }
        q.Next();
        L = R;
        VerificaDiversosPedido(f);
    }

    // With an observation its own first row already carries the asterisks. A full band or an empty
    // report gets none.
    if (textoObservacao().isEmpty() && R - B < kLinhasBanda && R != B) {
        imp(R, 9, QString(kLargura, QLatin1Char('*')));
        ++R;
    }
    bloco(campo("NOTAS"));
}
