/*
 * Prints the report's products into a fixed band of rows and closes each page with a block of
 * totals and shipping data. A layout query picks the form first, because the band, the columns and
 * the block depend on it. One ImpressaoQuissa carries the row counter and the page's sums from the
 * loops to the block. Products come first, then the observation, then asterisk rows up to the foot
 * of the band. The lots are written only after the last block, and only if the report had rows.
 */
#include "printing/certificates/orderbased/layouts/U_ImpressaoCertificadoSanitarioQuissa.h"

#include "core/U_DataModule_Library.h"
#include "core/U_Utilitarios.h"
#include "core/U_VELDA.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/host/forms/U_CertificadoInspecao.h"
#include "platform/rtl/Exceptions.h"
#include "platform/textprint/RDprint.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Editors.h"
#include "platform/ui/StdCtrls.h"
#include "printing/certificates/U_ImpressaoCertificadoGuia.h"
#include "printing/certificates/orderbased/U_CertificadoInspecaoPedido.h"
#include "printing/certificates/orderbased/U_ImpressaoCertificadoPedido.h"

using namespace certificados;
using textprint::comp17;
using textprint::normal;

namespace {

constexpr int kLargura = 132;

// What one print works on; the closing block reads it.
struct ImpressaoQuissa {
    // A reference, so the struct must not outlive the form. Creating it with only the form leaves
    // the other members at their defaults.
    TF_CertificadoInspecao& f;
    int comestivel = 0;
    // The defaults are the edible form's: rows 15 to 24, with the block from row 25. The -4 moves
    // the figures to columns 72, 92 and 109, where that form's totals stand; the non-edible form
    // keeps 76, 96 and 113.
    int primeiraLinha = 15, altura = 10, desloca = -4;
    int linha = 15;
    double peso = 0, quantidade = 0;
    QString primeiroConsignatario{}, primeiroDestino{};

    bool Comestivel() const { return comestivel == 1; }
    // The block and "CONTINUA..." stand one row higher for a flag other than 0 and 1.
    int Sobe() const { return comestivel == 0 || comestivel == 1 ? 0 : 1; }
    // Reads the row the report's cursor is on at the moment of the call, so the same name can give
    // another value after Next.
    QString Campo(const char* nome) const { return f.Q_Relatorio->FieldByName(QString::fromLatin1(nome))->AsString(); }
    void Imp(int linha, int coluna, const QString& texto, textprint::TFonte fonte = comp17) const {
        f.RDprint1->ImpF(linha, coluna, texto, fonte);
    }
};

// The layout query: an edible product among the orders' decides for the edible form.
int ConsultaComestivel() {
    data::Query Q(&Data_Base(), QStringLiteral("Q_Layout"));
    Q.SQL().SetText(QStringLiteral(
        "SELECT DISTINCT NVL(PROD.COMESTIVEL, 0) COMESTIVEL\n"
        "  FROM VELDA_MAT.NOTA_SAIDA NOTA, VELDA_VEN.ITEM_SAIDA_PRODUTO ITEM, VELDA_VEN.PRODUTO PROD\n"
        " WHERE NOTA.SEQUENCIAL_NOTA_SAIDA = ITEM.SEQUENCIAL_NOTA_SAIDA\n"
        "   AND ITEM.SEQUENCIAL_PRODUTO = PROD.SEQUENCIAL_PRODUTO\n"
        "   AND NOTA.SEQUENCIAL_PEDIDO IN (SELECT NUMERO FROM VELDA.CLAUSULA_IN WHERE CHAVE=0)\n"
        " ORDER BY CASE WHEN NVL(PROD.COMESTIVEL, 0) = 1 THEN 0 ELSE 1 END"));
    Q.Open();
    if (Q.IsEmpty()) {
        ui::MessageDlg(QStringLiteral("Não há produtos para imprimir!"), ui::mtError, {ui::mbOK});
        // Abort leaves by exception, so the caller stops here, before a row is printed or a lot is
        // touched.
        rtl::Abort();
    }
    return Q.FieldByName(QStringLiteral("COMESTIVEL"))->AsInteger();
}

// Prints the block for the page just filled, from the sums in p and the report's current row. At a
// page break that is the row about to open the next page, hence the consignee saved in p. Fields
// under c exist on the edible form only.
void ImprimeTotaisCertificadoSanitarioPedidoQuissa(const ImpressaoQuissa& p) {
    TF_CertificadoInspecao& f = p.f;
    const int s = p.Sobe();
    const bool c = p.Comestivel();
    // When checked, the typed boarding place, sender, brand, origin and shipper replace the
    // report's values, even if a box is empty.
    const bool transf = f.CheckBox2->Checked();
    auto digitado = [](const ui::CustomEdit* e) { return e->Text(); };
    p.Imp(25 - s, 22, digitado(f.edit_notas).isEmpty() ? p.Campo("NOTAS") : digitado(f.edit_notas));
    p.Imp(25 - s, 55, f.edSerie->Text());
    p.Imp(25 - s, c ? 72 : 76, FormataPeso(p.peso));
    p.Imp(25 - s, c ? 92 : 96, FormataQuantidade(p.quantidade, 9, 3));
    p.Imp(25 - s, c ? 109 : 113, FormataGraus(f.edGrau1->Text(), f.edGrau2->Text()));
    if (c) p.Imp(27 - s, 33, transf ? f.edtPontoEmbarque->Text() : p.Campo("PONTO_EMBARQUE"));
    p.Imp(27 - s, 89, transf ? f.edtRemetente->Text() : p.Campo("REMETENTE"));
    if (c) p.Imp(28 - s, 33, transf ? f.edtMarca->Text() : p.Campo("MARCA"));
    // Order of precedence: the typed consignee, then DIVERSOS if the form's flag is set, then the
    // first row's consignee.
    p.Imp(28 - s, 89, !digitado(f.edit_consignatario).isEmpty() ? digitado(f.edit_consignatario)
                      : f.ImprimeDiversos                       ? QStringLiteral("DIVERSOS")
                                                                : p.primeiroConsignatario);
    if (c) {
        QString origem;
        if (transf)
            origem = f.edtEstabelecimentoOrigem->Text();
        else if (!p.Campo("ESTABELECIMENTO_ORIGEM").isEmpty())
            origem = p.Campo("ESTABELECIMENTO_ORIGEM");
        else
            origem = p.Campo("MARCA") + QStringLiteral(" - S.I.F ") + p.Campo("SIF");
        p.Imp(29 - s, 33, origem);
    }
    p.Imp(29 - s, 89, transf ? f.edtEmbarcador->Text() : p.Campo("EMBARCADOR"));
    if (c) p.Imp(30 - s, 33, QStringLiteral("RODOVIARIO - ") + p.Campo("PLACA_VEICULO"));
    p.Imp(30 - s, 89, !digitado(f.edit_destino).isEmpty() ? digitado(f.edit_destino)
                      : f.ImprimeDiversos                 ? QStringLiteral("DIVERSOS")
                                                          : p.Campo("DESTINO"));
    const QString hora = FormataHoraLacre(f.edHoraLacre->Time(), true);
    if (!hora.isEmpty()) p.Imp(31 - s, 33, hora);
    p.Imp(31 - s, 89, p.Campo("NUMERO_LACRE"));
    if (c) p.Imp(33 - s, 71, FormataVias(f.edVias->Value()));
    // Right-aligned to 30 characters, so the comma after the city ends in the same column whatever
    // the name's length.
    if (c)
        p.Imp(35 - s, 62,
              AlinhaDireita(f.Q_Empresa->FieldByName(QStringLiteral("CIDADE"))->AsString() + QLatin1Char(','), 30));
    const QDate hoje = Hoje();
    p.Imp(35 - s, c ? 94 : 75, FormataDia(hoje), normal);
    p.Imp(35 - s, c ? 107 : 103, MesPorExtenso(hoje.month()), normal);
    p.Imp(35 - s, c ? 130 : 121, FormataAno(hoje, true), normal);
}

}  // namespace

void ImprimeCertificadoSanitarioPedidoQuissa(TF_CertificadoInspecao** formulario) {
    TF_CertificadoInspecao& f = **formulario;
    data::Query& q = *f.Q_Relatorio;
    ImpressaoQuissa p{f};
    p.comestivel = ConsultaComestivel();
    // Rows 12 to 23 here, two more than on the edible form. This must be settled before linha and
    // fimBanda are derived from it.
    if (!p.Comestivel()) {
        p.primeiraLinha = 12;
        p.altura = 12;
        p.desloca = 0;
    }
    p.linha = p.primeiraLinha;
    q.First();
    // Taken before the loop moves the cursor, since later blocks need the first row's value.
    p.primeiroConsignatario = p.Campo("CONSIGNATARIO");
    p.primeiroDestino = p.Campo("DESTINO");
    // The lots record the document once every block has gone out.
    EscreveDocumentoLotes lotes(f);
    const bool temLinhas = !q.IsEmpty();
    if (temLinhas) lotes.PorPedidos();

    // First row past the band: 15 + 10 = 25 on the edible form, 12 + 12 = 24 on the other.
    const int fimBanda = p.primeiraLinha + p.altura;
    auto quebraSeCheia = [&] {
        // Equality is enough because linha grows by one at a time and this runs before each
        // product or observation row. Ten products on the edible form fill rows 15 to 24 without a
        // break; only an eleventh row opens a new page.
        if (p.linha != fimBanda) return;
        ImprimeTotaisCertificadoSanitarioPedidoQuissa(p);
        p.Imp(25 - p.Sobe(), 124, QStringLiteral("CONTINUA..."));
        f.RDprint1->Novapagina();
        p.linha = p.primeiraLinha;
        // The sums are per page, so they restart only after the block has printed them.
        p.peso = p.quantidade = 0;
    };

    while (!q.Eof()) {
        quebraSeCheia();
        p.Imp(p.linha, 4, p.Campo("DESCRICAO"));
        p.Imp(p.linha, 76 + p.desloca, FormataPeso(q.FieldByName(QStringLiteral("PESO"))->AsFloat()));
        p.Imp(p.linha, 96 + p.desloca, FormataQuantidade(q.FieldByName(QStringLiteral("QUANTIDADE"))->AsFloat(), 9));
        p.Imp(p.linha, 113 + p.desloca, p.Campo("NATUREZA_VOLUME"));
        p.quantidade += q.FieldByName(QStringLiteral("QUANTIDADE"))->AsFloat();
        p.peso += q.FieldByName(QStringLiteral("PESO"))->AsFloat();
        q.Next();
        ++p.linha;
        // The form gets the page's sums including the row just printed. The check that follows
        // runs after Next, with the cursor already on the following row.
        f.Consignatario_Inicial = p.primeiroConsignatario;
        f.Destino_Inicial = p.primeiroDestino;
        f.Total_Formulario_Qtde = p.quantidade;
        f.Total_Formulario_Peso = p.peso;
        VerificaDiversosPedido(f);
    }

    // The three texts are joined without a separator between them.
    QString texto = TextoEmUmaLinha(f.edObsGeral->Text().trimmed() + f.Memo1->Text().trimmed() +
                                    f.DBMemo1->Text().trimmed());
    if (!texto.trimmed().isEmpty()) texto = QStringLiteral("OBS: ") + texto;
    while (!texto.isEmpty()) {
        quebraSeCheia();
        // Cut into rows of 132 characters, the last one padded with asterisks: 140 characters,
        // prefix included, give a full row and one of 8 characters plus 124 asterisks. Removing
        // more than is left empties the text and ends the loop.
        const QString linha = texto.left(kLargura);
        p.Imp(p.linha, 4, linha + RepeteCaractere(QLatin1Char('*'), kLargura - int(linha.size())));
        texto.remove(0, kLargura);
        ++p.linha;
    }
    // Fills what is left of the band; an empty report without an observation gets a band of
    // asterisks only.
    while (p.linha < fimBanda) {
        p.Imp(p.linha, 4, RepeteCaractere(QLatin1Char('*'), kLargura));
        ++p.linha;
    }
    ImprimeTotaisCertificadoSanitarioPedidoQuissa(p);
    if (temLinhas) lotes.Escreve();
}
