/*
 * Keeps the forms of four related certificates as tables of rows and columns, with one routine
 * that prints them all. Each Membro function pairs an edible and an inedible table with the flags
 * of its variant. ImprimeCertificadoNevascoPedido fills a TelaImpressao with callbacks and hands
 * it to ImprimeDuasFormas: the order's products decide the table, antesProduto feeds the lots and
 * blocoForma prints the closing block. Parties and date are fixed once by prepara and shared by
 * the blocks. The lots are written only after ImprimeDuasFormas returns.
 */
#include "printing/certificates/orderbased/layouts/U_ImpressaoCertificadoSanitarioNevasco.h"

#include "core/U_DataModule_Library.h"
#include "core/U_Utilitarios.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/host/forms/U_CertificadoInspecao.h"
#include "platform/rtl/Exceptions.h"
#include "platform/textprint/RDprint.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Editors.h"
#include "platform/ui/StdCtrls.h"
#include "printing/certificates/orderbased/U_CertificadoInspecaoPedido.h"
#include "printing/certificates/orderbased/U_ImpressaoCertificadoPedido.h"

using namespace certificados;

namespace {

// Each pair in bloco is a row and a column. The second and third numbers of produto repeat the
// columns of peso and quantidade in the block, as in the other tables here, so they have to be
// moved together.
FormaDuasFormas nevascoComestivel() {
    FormaDuasFormas f;
    f.F = 16;
    f.R = 18;
    f.produto = {8, 80, 103, 122};
    f.bloco = {.notas = {35, 30}, .serie = {35, 60}, .peso = {35, 80}, .quantidade = {35, 103},
               .graus = {35, 122}, .embarque = {37, 37}, .remetente = {37, 106}, .marca = {39, 37},
               .consignatario = {39, 106}, .sif = {41, 49}, .embarcador = {41, 106}, .transporte = {43, 36},
               .destino = {43, 106}, .hora = {45, 49}, .lacre = {45, 106}, .vias = {47, 99},
               .local = {50, 64}, .dia = {50, 101}, .mes = {50, 115}, .ano = {50, 150}};
    return f;
}

// Most of the block sits one row higher than on the edible form, but hora and lacre stay on row 45
// and vias on 47, so one table cannot be had by shifting the other.
FormaDuasFormas nevascoNaoComestivel() {
    FormaDuasFormas f;
    f.F = 19;
    f.R = 14;
    f.produto = {8, 78, 100, 119};
    f.bloco = {.notas = {34, 30}, .serie = {34, 60}, .peso = {34, 78}, .quantidade = {34, 100},
               .graus = {34, 120}, .embarque = {36, 37}, .remetente = {36, 106}, .marca = {38, 37},
               .consignatario = {38, 106}, .sif = {40, 49}, .embarcador = {40, 106}, .transporte = {42, 36},
               .destino = {42, 106}, .hora = {45, 49}, .lacre = {45, 106}, .vias = {47, 95},
               .local = {49, 62}, .dia = {49, 101}, .mes = {49, 115}, .ano = {49, 150}};
    return f;
}

// The edible and inedible forms differ only in the column of the city, 64 against 62.
FormaDuasFormas ombrela(int colunaCidade) {
    FormaDuasFormas f;
    f.F = 17;
    f.R = 12;
    f.produto = {8, 85, 106, 130};
    f.bloco = {.notas = {29, 30}, .serie = {29, 60}, .peso = {29, 85}, .quantidade = {29, 106},
               .graus = {29, 132}, .embarque = {33, 37}, .remetente = {33, 106}, .marca = {35, 37},
               .consignatario = {35, 106}, .sif = {37, 40}, .embarcador = {37, 106}, .transporte = {39, 34},
               .destino = {39, 106}, .hora = {41, 49}, .lacre = {41, 106}, .vias = {43, 85},
               .local = {47, colunaCidade}, .dia = {47, 101}, .mes = {47, 117}, .ano = {47, 150}};
    return f;
}

// Here the two forms differ in two columns: the degrees, 132 against 130, and the city, 64 against
// 62.
FormaDuasFormas borvala(int colunaGraus, int colunaCidade) {
    FormaDuasFormas f;
    f.F = 20;
    f.R = 16;
    f.produto = {8, 77, 100, 130};
    f.bloco = {.notas = {38, 30}, .serie = {38, 60}, .peso = {38, 77}, .quantidade = {38, 100},
               .graus = {38, colunaGraus}, .embarque = {40, 37}, .remetente = {40, 110}, .marca = {42, 37},
               .consignatario = {42, 112}, .sif = {44, 40}, .embarcador = {44, 112}, .transporte = {46, 34},
               .destino = {46, 112}, .hora = {48, 49}, .lacre = {48, 112}, .vias = {50, 90},
               .local = {53, colunaCidade}, .dia = {53, 101}, .mes = {53, 117}, .ano = {53, 150}};
    return f;
}

QString texto(const ui::CustomEdit* e) { return e->Text(); }

}  // namespace

MembroNevasco MembroNevascoPedido() {
    MembroNevasco m;
    m.formas = {QString(), nevascoComestivel(), nevascoNaoComestivel(), true};
    return m;
}

// The flags make the transport line read PLACA_VEICULO instead of PLACAS, and date the form today
// when no date is typed.
MembroNevasco MembroNevascoOmbrelaPedido() {
    MembroNevasco m;
    m.formas = {QString(), ombrela(64), ombrela(62), true};
    m.placaVeiculo = true;
    m.dataHoje = true;
    return m;
}

// The borvala flag cuts the consignee at 36 characters, fills a missing seal hour with X, changes
// the year's format and shifts some columns in blocoForma.
MembroNevasco MembroNevascoBorvalaPedido() {
    MembroNevasco m;
    m.formas = {QString(), borvala(132, 64), borvala(130, 62), true};
    m.dataHoje = true;
    m.borvala = true;
    return m;
}

MembroNevasco MembroNevascoTorbelPedido() {
    MembroNevasco m;
    // One form whatever the products.
    m.formas = {QString(), nevascoComestivel(), nevascoComestivel(), true};
    m.dataHoje = true;
    return m;
}

// The callbacks hold references to this function's locals, so tela must not be used after it
// returns.
void ImprimeCertificadoNevascoPedido(TF_CertificadoInspecao& f, const MembroNevasco& membro) {
    data::Query& q = *f.Q_Relatorio;
    auto campo = [&q](const char* nome) { return q.FieldByName(QString::fromLatin1(nome))->AsString(); };
    EscreveDocumentoLotes lotes(f);

    TelaImpressao tela{*f.RDprint1, q, *f.Memo1, 0, {}, {}, {}};
    // Nothing is stored through this callback; the document is recorded by lotes at the end.
    tela.guarda = [](const ContextoImpressao&) {};
    tela.aposProduto = [&f] { VerificaDiversosPedido(f); };
    // The layout query of the first row's order; an edible product decides an order that mixes both.
    tela.consultaComestivel = [&q](const QString&) {
        // Besides choosing the layout, this puts the report on its first row, which prepara relies
        // on.
        q.First();
        data::Query Q(&Data_Base(), QStringLiteral("Q_Layout"));
        // The descending order puts 1 before 0, and only the first row is read: an order with both
        // kinds gives 1 and prints as edible. A product with no COMESTIVEL value counts as 0.
        Q.SQL().SetText(QStringLiteral(
            "SELECT DISTINCT NVL(PROD.COMESTIVEL,0) COMESTIVEL\n"
            "  FROM VELDA_MAT.NOTA_SAIDA NOTA, VELDA_VEN.ITEM_SAIDA_PRODUTO ITEM, VELDA_VEN.PRODUTO PROD\n"
            " WHERE NOTA.SEQUENCIAL_NOTA_SAIDA = ITEM.SEQUENCIAL_NOTA_SAIDA\n"
            "   AND ITEM.SEQUENCIAL_PRODUTO = PROD.SEQUENCIAL_PRODUTO\n"
            "   AND NOTA.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO\n"
            " ORDER BY 1 DESC"));
        const bool vazio = q.IsEmpty();
        // An empty report has no order to ask for, so -1 is bound in its place.
        Q.ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))
            ->SetAsInteger(vazio ? -1 : int(q.FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->AsFloat()));
        Q.Open();
        if (Q.IsEmpty()) {
            ui::MessageDlg(QStringLiteral("Não há produtos para imprimir!"), ui::mtError, {ui::mbOK});
            // Abort has to leave the function, as the return below needs a row to read.
            rtl::Abort();
        }
        return Q.FieldByName(QStringLiteral("COMESTIVEL"))->AsInteger();
    };
    tela.textoObservacao = [&f, &q] {
        return (f.Memo1->Text().trimmed() + QLatin1Char(' ') +
                q.FieldByName(QStringLiteral("OBSERVACAO_CERTIFICADO"))->AsString())
            .trimmed();
    };
    tela.antesProduto = [&] {
        lotes.PorProduto(q.FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->AsFloat(),
                         q.FieldByName(QStringLiteral("SEQUENCIAL_PRODUTO"))->AsFloat());
    };

    // Fixed before the first product (the layout query has put the report on its first row).
    QString consignatario, embarcador, remetente;
    QDate emissao;
    bool preparado = false;
    // Runs its body once, whichever comes first, a product or a block. Later calls must not read
    // again, because the query has moved on and the names and date would change between pages.
    auto prepara = [&] {
        if (preparado) return;
        preparado = true;
        auto ou = [](const QString& digitado, const QString& relatorio) {
            return digitado.trimmed().isEmpty() ? relatorio : digitado;
        };
        consignatario = ou(texto(f.edit_consignatario), campo("CONSIGNATARIO"));
        embarcador = ou(texto(f.edit_embarcador), campo("EMBARCADOR"));
        remetente = ou(texto(f.edit_remetente), campo("REMETENTE"));
        const QDate digitada = f.edit_data_emissao->Date();
        if (digitada.isValid() && digitada > QDate(1899, 12, 30))
            emissao = digitada;
        else if (membro.dataHoje)
            emissao = Hoje();
        else
            emissao = q.FieldByName(QStringLiteral("DATA_EMISSAO"))->AsDateTime().date();
    };
    // The earlier callback is copied into antes before tela.antesProduto is overwritten; calling
    // the member from inside would make it call itself.
    tela.antesProduto = [&, antes = tela.antesProduto] {
        prepara();
        antes();
    };

    tela.blocoForma = [&](const FormaDuasFormas& forma, int lugar, const ContextoImpressao& c) {
        prepara();
        const BlocoDuasFormas& b = forma.bloco;
        // The form is recognised by its address, so ImprimeDuasFormas must pass back the table
        // inside membro.formas and not a copy. Torbel's two equal tables are still told apart this
        // way.
        const bool comestivel = &forma == &membro.formas.comestivel;
        textprint::TRDprint& rd = *f.RDprint1;
        // An empty value prints nothing, and a coluna of 0 means the position's own column.
        auto imp = [&rd](Posicao p, const QString& t, int coluna = 0) {
            if (!t.isEmpty()) rd.ImpF(p.linha, coluna ? coluna : p.coluna, t, textprint::comp17);
        };
        const bool transf = f.CheckBox2->Checked();
        imp(b.notas, texto(f.edit_notas).isEmpty() ? campo("NOTAS") : texto(f.edit_notas));
        imp(b.serie, texto(f.edSerie));
        imp(b.peso, FormataPeso(c.peso));
        imp(b.quantidade, FormataQuantidade(c.quantidade));
        // A first degree of "0" means none was given, and the field stays blank.
        if (texto(f.edGrau1) != QLatin1String("0")) imp(b.graus, FormataGraus(texto(f.edGrau1), texto(f.edGrau2)));
        imp(b.embarque, transf ? texto(f.edtPontoEmbarque) : campo("PONTO_EMBARQUE"));
        imp(b.remetente, transf ? texto(f.edtRemetente) : remetente);
        imp(b.marca, transf ? texto(f.edtMarca) : campo("MARCA"));

        // Borvala moves some values to column 115 in particular blocks.
        const bool final = lugar == BlocoFim;
        int colConsig = 0, colDestino = 0, colLacre = 0;
        // On the edible form only the final block moves destination and seal from 112 to 115. On
        // the inedible one a page-break block moves the seal, and the final block the consignee.
        if (membro.borvala) {
            if (comestivel && final) colDestino = colLacre = 115;
            if (!comestivel && lugar == BlocoQuebra) colLacre = 115;
            if (!comestivel && final) colConsig = 115;
        }
        // A typed consignee comes before "DIVERSOS" and stays in the form's own column, even in a
        // block where Borvala shifts it.
        if (!texto(f.edit_consignatario).isEmpty())
            imp(b.consignatario, membro.borvala ? texto(f.edit_consignatario).left(36) : texto(f.edit_consignatario));
        else if (f.ImprimeDiversos)
            imp(b.consignatario, QStringLiteral("DIVERSOS"), colConsig);
        else
            imp(b.consignatario, membro.borvala ? consignatario.left(36) : consignatario, colConsig);

        // The first source that has a value wins: the typed origin when CheckBox2 is checked, then
        // the report's, then the typed SIF, then the report's SIF.
        QString origem;
        if (transf)
            origem = texto(f.edtEstabelecimentoOrigem);
        else if (!campo("ESTABELECIMENTO_ORIGEM").isEmpty())
            origem = campo("ESTABELECIMENTO_ORIGEM");
        else if (!texto(f.EdtSIF).trimmed().isEmpty())
            origem = QStringLiteral("SIF - ") + texto(f.EdtSIF);
        else
            origem = QStringLiteral("SIF - ") + campo("SIF");
        imp(b.sif, origem);
        imp(b.embarcador, transf ? texto(f.edtEmbarcador) : embarcador);
        imp(b.transporte, QStringLiteral("ROD: ") + campo(membro.placaVeiculo ? "PLACA_VEICULO" : "PLACAS"));
        // As with the consignee, a typed destination comes before "DIVERSOS" and ignores the
        // shifted column.
        if (!texto(f.edit_destino).isEmpty())
            imp(b.destino, texto(f.edit_destino));
        else if (f.ImprimeDiversos)
            imp(b.destino, QStringLiteral("DIVERSOS"), colDestino);
        else
            imp(b.destino, campo("DESTINO"), colDestino);
        QString hora = FormataHoraLacre(f.edHoraLacre->Time(), true);
        if (hora.isEmpty() && membro.borvala) hora = QStringLiteral("XXXXXX");
        imp(b.hora, hora);
        imp(b.lacre, campo("NUMERO_LACRE"), colLacre);
        if (f.edVias->Value() > 0) imp(b.vias, FormataVias(f.edVias->Value()));
        // Right-aligned in thirty characters: from column 64 the field ends at 93, ahead of the
        // day at 101.
        imp(b.local, AlinhaDireita(f.Q_Empresa->FieldByName(QStringLiteral("CIDADE"))->AsString(), 30));
        // A report row without an issue date leaves day, month and year blank.
        if (emissao.isValid()) {
            imp(b.dia, FormataDia(emissao));
            imp(b.mes, MesPorExtenso(emissao.month()));
            imp(b.ano, FormataAno(emissao, membro.borvala));
        }
    };

    // The typed values are passed empty because blocoForma reads them from the screen itself.
    ImprimeDuasFormas(tela, membro.formas, DigitadosBloco(),
                      [&f](const QString& linha) { return RemoveCharCertificadoInspecao(f, linha); });
    // Every block of the print has gone out: the lots record the document now.
    lotes.Escreve();
}

void ImprimeCertificadoSanitarioPedidoNevasco(TF_CertificadoInspecao** formulario) {
    ImprimeCertificadoNevascoPedido(**formulario, MembroNevascoPedido());
}
