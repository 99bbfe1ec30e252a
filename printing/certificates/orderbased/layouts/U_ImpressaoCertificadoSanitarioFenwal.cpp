/*
 * Sets the first printer to the form's size and pitch, prints the products in rows 12 to 21 and
 * closes each page with a block of single values; weights and quantities are not summed. Sender,
 * consignee, date and observation are fixed before the first row, while the block takes notes,
 * plate, destination and seal from the record the query stands on when it prints. R is the next
 * free row and L the row of the last product.
 */
#include "printing/certificates/orderbased/layouts/U_ImpressaoCertificadoSanitarioFenwal.h"

#include <exception>

#include "core/U_DataModule_Library.h"
#include "core/U_Utilitarios.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/host/forms/U_CertificadoInspecao.h"
#include "platform/textprint/RDprint.h"
#include "platform/ui/Editors.h"
#include "platform/ui/StdCtrls.h"
#include "printing/certificates/U_ImpressaoCertificadoGuia.h"
#include "printing/certificates/orderbased/U_LayoutPedido.h"
#include "printing/certificates/orderbased/U_CertificadoInspecaoPedido.h"
#include "printing/certificates/orderbased/U_ImpressaoCertificadoPedido.h"

using namespace certificados;
using textprint::comp17;

namespace {

constexpr int kPrimeiraLinha = 12;
constexpr int kFimBanda = 22;
constexpr int kLargura = 86;


}  // namespace

void ImprimeCertificadoSanitarioPedidoFenwal(TF_CertificadoInspecao** formulario) {
    TF_CertificadoInspecao& f = **formulario;
    data::Query& q = *f.Q_Relatorio;
    textprint::TRDprint& rd = *f.RDprint1;
    auto campo = [&q](const char* nome) { return q.FieldByName(QString::fromLatin1(nome))->AsString(); };
    auto valor = [&q](const char* nome) { return q.FieldByName(QString::fromLatin1(nome))->AsFloat(); };

    rd.TamanhoQteLinhas = 44;
    rd.TamanhoQteColunas = 94;
    rd.FonteTamanhoPadrao = textprint::S10cpp;
    int R = kPrimeiraLinha, L = kPrimeiraLinha;
    q.First();

    const QDate digitada = f.edit_data_emissao->Date();
    const QDate emissao = digitada.isValid() && digitada > QDate(1899, 12, 30)
                              ? digitada
                              : DataFaturamentoPedido(int(q.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat()));
    // The order's part of the observation is read once, from the record Q_Pedidos stands on, not
    // from the report being printed.
    const QString texto = (f.Memo1->Text() + QLatin1Char(' ') +
                           f.Q_Pedidos->FieldByName(QStringLiteral("OBSERVACAO_CERTIFICADO"))->AsString())
                              .trimmed();
    auto digitado = [](const ui::CustomEdit* e, const QString& relatorio) {
        // Blanks alone count as nothing typed, but a typed value is returned with its outer
        // blanks.
        return e->Text().trimmed().isEmpty() ? relatorio : e->Text();
    };
    const QString remetente = digitado(f.edit_remetente, campo("REMETENTE"));
    const QString consignatario = digitado(f.edit_consignatario, campo("CONSIGNATARIO"));

    auto bloco = [&] {
        rd.Imp(24, 12, campo("NOTAS"));
        rd.Imp(24, 45, f.edSerie->Text());
        rd.Imp(24, 75, f.edGrau1->Text() + QLatin1Char(' ') + f.edGrau2->Text());
        rd.Imp(26, 18, remetente);
        rd.Imp(26, 56, f.ImprimeDiversos ? QStringLiteral("DIVERSOS") : consignatario);
        rd.Imp(27, 17, QStringLiteral("FENWAL - SIF ") + campo("SIF"));
        rd.Imp(28, 23, QStringLiteral("FENWAL"));
        rd.Imp(28, 56, f.Q_Empresa->FieldByName(QStringLiteral("NOME_EMPRESA"))->AsString());
        rd.Imp(29, 18, campo("PLACA_VEICULO"));
        rd.Imp(29, 53, f.ImprimeDiversos ? QStringLiteral("DIVERSOS") : campo("DESTINO"));
        const QString hora = FormataHoraLacre(f.edHoraLacre->Time(), true);
        // With no seal hour, or no number of copies below, the field stays blank on the form.
        if (!hora.isEmpty()) rd.Imp(30, 24, hora);
        rd.Imp(31, 13, campo("NUMERO_LACRE"));
        if (f.edVias->Value() > 0) rd.Imp(32, 55, f.edVias->Text());
        rd.ImpF(34, 47, campo("PONTO_EMBARQUE").left(21), comp17);
        rd.Imp(34, 66, FormataDia(emissao));
        rd.Imp(34, 71, MesPorExtenso(emissao.month()));
        rd.Imp(34, 89, FormataAno(emissao, true));
    };
    auto quebraSeCheia = [&] {
        // Row 22 means the band is full. The check runs ahead of each row, so a page that is just
        // full stays the last one when nothing follows.
        if (R != kFimBanda) return;
        bloco();
        // This is the row beneath the last product: 22 on a page full of products, still above the
        // block, which starts at 24.
        rd.Imp(L + 1, 4, QStringLiteral("CONTINUA..."));
        rd.Novapagina();
        R = kPrimeiraLinha;
    };

    while (!q.Eof()) {
        quebraSeCheia();
        // Fifty characters from column 4 end before the weight at column 55.
        rd.ImpF(R, 4, campo("DESCRICAO").left(50), comp17);
        rd.Imp(R, 55, FormataPeso(valor("PESO"), 10));
        rd.Imp(R, 66, FormataQuantidade(valor("QUANTIDADE"), 7));
        rd.Imp(R, 78, campo("NATUREZA_VOLUME"));
        q.Next();
        L = R;
        ++R;
        VerificaDiversosPedido(f);
    }

    // Ten products and no text leave R at 22 and skip this part; otherwise the asterisks would ask
    // for a page of their own. With text the break comes first, and the fresh page gets no
    // asterisk row.
    if (!texto.isEmpty() || R < kFimBanda) {
        quebraSeCheia();
        if (R != kPrimeiraLinha) {
            rd.Imp(R, 3, RepeteCaractere(QLatin1Char('*'), 90));
            ++R;
        }
    }
    // The starts count from 1: a text of 100 characters gives pieces of 86 and 14, and the third
    // start ends the loop. Whatever follows the 258th character is not printed.
    for (int inicio : {1, 87, 173}) {
        if (texto.size() < inicio) break;
        quebraSeCheia();
        rd.Imp(R, 4, RemoveCharCertificadoInspecao(f, texto.mid(inicio - 1, kLargura).trimmed()));
        ++R;
    }
    bloco();
}
