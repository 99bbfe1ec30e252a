/*
 * Prints the notes of Q_NotaSaida as one print job, one note after another. Servico ties the
 * screen's queries to the printer and keeps the current row in p_.linha, which its methods share
 * and move down as they place text. Imprime sets the page, opens the job, passes the dialog and
 * the destination check and then walks the notes; ImprimeNota lays out one note from header to
 * totals and, unless the job is a preview, updates its record. Those checks come before the first
 * update, and Entregue comes after the job is closed.
 */
#include "printing/notes/outgoing/U_ImpressaoNotaSaidaAvulsaServicoVindema.h"

#include <memory>

#include "core/U_DataModule_Library.h"
#include "core/U_Utilitarios.h"
#include "core/U_VELDA.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/host/forms/NotaAvulsaImpressao.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/textprint/RDprint.h"
#include "printing/notes/formulario/U_FormularioNota.h"
#include "printing/notes/formulario/U_NumeracaoNota.h"

using formulario::Campo;
using formulario::Fixo;
using formulario::Literal;

namespace {

const QString kValor = QStringLiteral("###,###,##0.00");
// Row 45 still takes an item and row 46 triggers the header on a new page, so a page holds rows 22
// to 45, 24 in number.
constexpr int kUltimaLinhaItens = 45;
constexpr int kLarguraDescricao = 84;

QString Coluna(const data::Dataset& d, const char* nome) {
    return d.FieldByName(QLatin1String(nome))->AsString();
}
double Numero(const data::Dataset& d, const char* nome) {
    return d.FieldByName(QLatin1String(nome))->AsFloat();
}

// Built once and reused for every note, as the fields read the dataset handed to them when they
// are drawn. The two calculated fields start as empty literals whose valor is replaced.
const std::vector<Campo>& Cabecalho() {
    static const std::vector<Campo> t = [] {
        Campo natureza = Literal(13, 2, QString());
        natureza.valor = [](const data::Dataset& d) {
            return AlinhaEsquerda(Coluna(d, "DESCRICAO_NATUREZA_OPERACAO").trimmed(), 30);
        };
        Campo documento = Literal(18, 13, QString());
        documento.valor = [](const data::Dataset& d) {
            return formulario::MascaraDocumento(Coluna(d, "TIPO_PESSOA"), Coluna(d, "CNPJ_CLIENTE"));
        };
        return std::vector<Campo>{
            natureza,
            Fixo(13, 42, QStringLiteral("CODIGO_NATUREZA_OPERACAO")),
            Fixo(13, 60, QStringLiteral("DATA_EMISSAO"), QStringLiteral("dd/mm/yyyy")),
            Fixo(13, 140, QStringLiteral("NOTA_SAIDA"), QString(), 0, 0, textprint::comp17),
            Fixo(16, 13, QStringLiteral("NOME_CLIENTE")),
            Fixo(17, 13, QStringLiteral("ENDERECO_CLIENTE")),
            Fixo(17, 100, QStringLiteral("CIDADE_CLIENTE")),
            Fixo(17, 150, QStringLiteral("UF_CLIENTE")),
            documento,
            Fixo(18, 75, QStringLiteral("INSCRICAO_ESTADUAL_CLIENTE")),
        };
    }();
    return t;
}

class Servico {
  public:
    Servico(TNotaAvulsaImpressao& f, textprint::TRDprint& rd) : f_(f), rd_(rd), p_(rd) {}

    void Imprime() {
        rd_.TamanhoQteLinhas = 64;
        rd_.TamanhoQteColunas = 165;
        rd_.TamanhoQteLPP = textprint::Oito;
        rd_.FonteTamanhoPadrao = textprint::S20cpp;
        rd_.UsaGerenciadorImpr = true;
        rd_.Abrir();
        // A cancelled set-up abandoned the job: nothing prints, so no note may be marked as issued.
        if (!rd_.Setup()) rtl::Abort();
        // A job that cannot reach its printer or folder stops before any record is marked issued.
        try {
            rd_.ConfereDestino();
        } catch (...) {
            rd_.Cancela();
            throw;
        }
        // The records marked issued wait for the job to be handed over.
        formulario::TGravacaoDoTrabalho gravacao(Data_Base());
        data::Query& n = f_.Q_NotaSaida;
        n.Close();
        n.Open();
        while (!n.Eof()) {
            ImprimeNota();
            n.Next();
            // Fed only when a further note exists, so the job does not end on an empty sheet.
            if (!n.Eof()) rd_.Novapagina();
        }
        n.Close();
        rd_.Fechar();
        gravacao.Entregue();
    }

  private:
    // The header of the note when the row is past the item area, on a new page unless it is the note's first.
    void CabecalhoServico() {
        if (p_.linha < kUltimaLinhaItens + 1) return;
        if (cabecalho_) rd_.Novapagina();
        p_.Campos(Cabecalho(), f_.Q_NotaSaida);
        p_.linha = 22;
    }

    // Each line of the text up to a carriage return at column 2, one row each.
    void ObservacaoServico(const QString& texto) {
        // A text that arrives as A, CR, LF, B gives two rows: the CR ends the first, and the LF
        // left at the start of the second is removed. An empty part still takes a row.
        for (const QString& parte : LimpaCaracteresEspeciais(texto).split(QLatin1Char('\r'))) {
            p_.Imp(p_.linha, 2, SubstituiTexto(parte, QStringLiteral("\n"), QString()));
            ++p_.linha;
        }
    }

    void ImprimeNota() {
        data::Query& n = f_.Q_NotaSaida;
        const double chave = Numero(n, "SEQUENCIAL_NOTA_SAIDA");
        // 1.
        p_.linha = 55;
        // The row of 55 set above lies past 45 and so forces the header, while false here holds
        // back the page feed: Imprime has already supplied the sheet.
        cabecalho_ = false;
        CabecalhoServico();
        cabecalho_ = true;

        // 2.
        data::Query& i = f_.Q_Itens;
        i.Close();
        i.ParamByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->SetAsFloat(chave);
        i.Open();
        for (; !i.Eof(); i.Next()) {
            const QString descricao = TextoEmUmaLinha(LimpaCaracteresEspeciais(Coluna(i, "DESCRICAO")));
            p_.Imp(p_.linha, 1, AlinhaDireita(Coluna(i, "CODIGO_PRODUTO"), 7));
            const double quantidade = Numero(i, "QUANTIDADE");
            if (quantidade != 0)
                p_.Imp(p_.linha, 20, formulario::PreencheEsquerda(rtl::FormatFloat(QStringLiteral("00#.###"), quantidade), 7));
            p_.Imp(p_.linha, 31, AlinhaEsquerda(descricao.mid(0, kLarguraDescricao), kLarguraDescricao));
            // A description of 200 characters gives 84 on the item's first row, then 84 and 32 on
            // two more; past four rows, or 336 characters, the rest is dropped. The page check
            // follows each step down, so a description can continue on the next page.
            for (int bloco = 1; bloco < 4 && descricao.size() > bloco * kLarguraDescricao; ++bloco) {
                ++p_.linha;
                CabecalhoServico();
                p_.Imp(p_.linha, 31, descricao.mid(bloco * kLarguraDescricao, kLarguraDescricao));
            }
            // Prices go on the last row of the description, while the code and quantity stand on
            // its first.
            p_.Imp(p_.linha, 124, formulario::PreencheEsquerda(rtl::FormatFloat(kValor, Numero(i, "VALOR_UNITARIO")), 10));
            p_.Imp(p_.linha, 150, formulario::PreencheEsquerda(rtl::FormatFloat(kValor, Numero(i, "VALOR_TOTAL")), 10));
            ++p_.linha;
            CabecalhoServico();
        }
        i.Close();

        // 3. and 4.
        if (p_.linha < 47) p_.linha = 47;
        // The check after each item leaves the row between 22 and 45, so the observations start at
        // 47. At most 420 characters are taken, in three pieces of 140.
        if (!n.FieldByName(QStringLiteral("OBSERVACOES_CORPO"))->IsNull()) {
            const QString corpo = Coluna(n, "OBSERVACOES_CORPO");
            for (int k = 0; k < 3; ++k) {
                const QString peca = corpo.mid(k * 140, 140);
                if (!peca.isEmpty()) ObservacaoServico(peca);
            }
        }
        // 5. and 6.
        if (p_.linha < 54) p_.linha = 54;
        data::Query& t = f_.Q_Tributacao;
        t.Close();
        t.ParamByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->SetAsFloat(chave);
        t.Open();
        // A note without a tax row prints zeros here instead of reading from an empty result.
        const bool comIss = !t.Eof();
        auto iss = [&](const char* coluna) { return comIss ? Numero(t, coluna) : 0.0; };
        p_.Imp(p_.linha, 30, formulario::PreencheEsquerda(rtl::FormatFloat(kValor, iss("BASE_CALCULO")), 7));
        p_.Imp(p_.linha, 48, formulario::PreencheEsquerda(rtl::FormatFloat(QStringLiteral("00#.###"), iss("ALIQUOTA")), 7));
        p_.Imp(p_.linha, 79, formulario::PreencheEsquerda(rtl::FormatFloat(kValor, iss("IMPOSTO_DEBITADO")), 10));
        p_.Imp(p_.linha, 150, formulario::PreencheEsquerda(rtl::FormatFloat(kValor, Numero(n, "VALOR_TOTAL")), 10));
        t.Close();

        // 7. A printed paper service note is issued; a preview leaves its record as it is.
        if (!rd_.OpcoesPreview.Preview) {
            // Checked again for each note, since an exception here skips the update when the
            // destination has gone since the job began.
            rd_.ConfereDestino();
            auto q = std::make_unique<data::Query>(&Data_Base(), "Q_AutorizaNota");
            q->SQL().SetText(QStringLiteral(" UPDATE velda_nfe.nota_fiscal t\n"
                                            "    SET t.situacao = 'A' \n"
                                            "  WHERE t.id_nota_fiscal in (  SELECT s.id_nota_fiscal \n"
                                            "                                 FROM velda_mat.nota_saida s  \n"
                                            "                                WHERE s.sequencial_nota_saida = :sequencial_nota_saida ) "));
            q->ParamByName(QStringLiteral("sequencial_nota_saida"))->SetAsFloat(chave);
            q->ExecSQL();
            Data_Base().CommitAtOnce();
        }
    }

    TNotaAvulsaImpressao& f_;
    textprint::TRDprint& rd_;
    formulario::TFormularioNota p_;
    // False until the current note has its header, so only later headers feed a page.
    bool cabecalho_ = false;
};

}  // namespace

void ImprimeNotaSaidaAvulsaServicoVindema(TNotaAvulsaImpressao* f, textprint::TRDprint* rd) {
    Servico(*f, *rd).Imprime();
}
