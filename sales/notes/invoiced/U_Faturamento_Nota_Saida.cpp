#include "sales/notes/invoiced/U_Faturamento_Nota_Saida.h"

#include "core/U_DataModule_Library.h"
#include "core/U_VELDA.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"
#include "sales/notes/invoiced/U_Nota_Faturada.h"

bool ClienteBloqueado(double cliente) {
    data::Query Q(&Data_Base());
    Q.SQL().SetText(QStringLiteral(
        "SELECT TIPO FROM VELDA_FIN.HISTORICO_BLOQUEIO_CLIENTE H\n"
        " WHERE H.CODIGO_CLIENTE = :cliente\n"
        "   AND H.DATA = (SELECT MAX(H2.DATA) FROM VELDA_FIN.HISTORICO_BLOQUEIO_CLIENTE H2\n"
        "                  WHERE H2.CODIGO_CLIENTE = H.CODIGO_CLIENTE)\n"
        " ORDER BY H.ID_HISTORICO_BLOQUEIO DESC"));
    Q.ParamByName(QStringLiteral("cliente"))->SetAsFloat(cliente);
    Q.Open();
    return !Q.IsEmpty() && Q.FieldByName(QStringLiteral("TIPO"))->AsString() == QLatin1String("B");
}

TF_Faturamento_Nota_Saida::TF_Faturamento_Nota_Saida(TF_Nota_Faturada* lista)
    : TF_DetailGrid2(lista, QStringLiteral("F_Faturamento_Nota_Saida")), lista_(lista) {
    SetCaption(QStringLiteral("Detalhes Nota Fiscal"));
    SetClientWidth(640);
    SetClientHeight(470);
    data::DataSource* ds = &lista->DS_Nota_Fiscal;

    Panel_Cabecalho = new ui::Panel(this, QStringLiteral("Panel_Cabecalho"), this);
    Panel_Cabecalho->SetBounds(0, 40, 640, 132);
    auto rotulo = [this](ui::Control* pai, const QString& nome, const QString& texto, int x, int y) {
        auto* l = new ui::Label(this, nome, pai);
        l->SetCaption(texto);
        l->SetBounds(x, y, 120, 15);
    };
    auto campo = [this, ds](ui::Control* pai, const QString& nome, const QString& coluna, int x, int y, int largura) {
        auto* e = new ui::DBEdit(this, nome, pai);
        e->SetBounds(x, y, largura, 21);
        e->Bind(ds, coluna);
        return e;
    };
    auto texto = [this, ds](ui::Control* pai, const QString& nome, const QString& coluna, int x, int y, int largura) {
        auto* t = new ui::DBText(this, nome, pai);
        t->SetBounds(x, y + 3, largura, 15);
        t->Bind(ds, coluna);
        return t;
    };
    auto data = [this, ds](ui::Control* pai, const QString& nome, const QString& coluna, int x, int y) {
        auto* d = new ui::DBDateEdit(this, nome, pai);
        d->SetBounds(x, y, 100, 21);
        d->Bind(ds, coluna);
        return d;
    };
    ui::Control* c = Panel_Cabecalho;
    rotulo(c, QStringLiteral("Label1"), QStringLiteral("Número"), 8, 4);
    DBE_Nota_Saida = campo(c, QStringLiteral("DBE_Nota_Saida"), QStringLiteral("NOTA_SAIDA"), 8, 20, 80);
    rotulo(c, QStringLiteral("Label2"), QStringLiteral("Espécie"), 96, 4);
    DBE_Especie = campo(c, QStringLiteral("DBE_Especie"), QStringLiteral("ESPECIE"), 96, 20, 50);
    rotulo(c, QStringLiteral("Label3"), QStringLiteral("Série"), 154, 4);
    DBE_Serie = campo(c, QStringLiteral("DBE_Serie"), QStringLiteral("SERIE"), 154, 20, 40);
    rotulo(c, QStringLiteral("Label4"), QStringLiteral("Emissão"), 202, 4);
    DBE_Data_Emissao = data(c, QStringLiteral("DBE_Data_Emissao"), QStringLiteral("DATA_EMISSAO"), 202, 20);
    rotulo(c, QStringLiteral("Label5"), QStringLiteral("Saída"), 310, 4);
    DBE_Data_Saida = data(c, QStringLiteral("DBE_Data_Saida"), QStringLiteral("DATA_SAIDA"), 310, 20);
    rotulo(c, QStringLiteral("Label6"), QStringLiteral("Pedido"), 418, 4);
    DBE_Numero_Pedido = campo(c, QStringLiteral("DBE_Numero_Pedido"), QStringLiteral("NUMERO_PEDIDO"), 418, 20, 80);
    rotulo(c, QStringLiteral("Label7"), QStringLiteral("Cliente"), 8, 46);
    DBE_Codigo_Cliente = campo(c, QStringLiteral("DBE_Codigo_Cliente"), QStringLiteral("CODIGO_CLIENTE"), 8, 62, 80);
    DBT_Razao_Social = texto(c, QStringLiteral("DBT_Razao_Social"), QStringLiteral("RAZAO_SOCIAL"), 96, 62, 300);
    rotulo(c, QStringLiteral("Label8"), QStringLiteral("Categoria Nota"), 8, 88);
    DBE_Categoria = campo(c, QStringLiteral("DBE_Categoria"), QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"), 8, 104, 80);
    DBT_Descricao_Categoria =
        texto(c, QStringLiteral("DBT_Descricao_Categoria"), QStringLiteral("DESCRICAO_CATEGORIA"), 96, 104, 220);
    rotulo(c, QStringLiteral("Label9"), QStringLiteral("Selo Fiscal"), 420, 88);
    DBE_Selo_Numero = campo(c, QStringLiteral("DBE_Selo_Numero"), QStringLiteral("SELO_FISCAL_NUMERO"), 420, 104, 80);
    DBE_Selo_Digito = campo(c, QStringLiteral("DBE_Selo_Digito"), QStringLiteral("SELO_FISCAL_DIGITO"), 504, 104, 30);
    rotulo(c, QStringLiteral("Label10"), QStringLiteral("Série"), 540, 88);
    DBE_Selo_Serie = campo(c, QStringLiteral("DBE_Selo_Serie"), QStringLiteral("SELO_FISCAL_SERIE"), 540, 104, 60);
    DBE_Selo_Serie->SetCharCase(ui::ecUpperCase);

    PageControl1 = new ui::PageControl(this, QStringLiteral("PageControl1"), this);
    PageControl1->SetBounds(0, 176, 640, 294);
    auto aba = [this](const QString& nome, const QString& titulo) {
        auto* t = new ui::TabSheet(this, nome, PageControl1);
        t->SetCaption(titulo);
        return t;
    };
    TS_Itens = aba(QStringLiteral("TS_Itens"), QStringLiteral("&Itens"));
    TS_Transporte = aba(QStringLiteral("TS_Transporte"), QStringLiteral("Trans&porte"));
    TS_Valores = aba(QStringLiteral("TS_Valores"), QStringLiteral("&Valores"));
    TS_Titulos = aba(QStringLiteral("TS_Titulos"), QStringLiteral("Tít&ulos"));

    c = TS_Itens;
    rotulo(c, QStringLiteral("Label11"), QStringLiteral("Espécie"), 8, 150);
    DBE_Especie_Volumes = campo(c, QStringLiteral("DBE_Especie_Volumes"), QStringLiteral("ESPECIE_VOLUMES"), 8, 166, 120);
    rotulo(c, QStringLiteral("Label12"), QStringLiteral("Quantidade"), 136, 150);
    DBE_Quantidade_Volumes =
        campo(c, QStringLiteral("DBE_Quantidade_Volumes"), QStringLiteral("QUANTIDADE_VOLUMES"), 136, 166, 70);
    rotulo(c, QStringLiteral("Label13"), QStringLiteral("Marca"), 214, 150);
    DBE_Marca = campo(c, QStringLiteral("DBE_Marca"), QStringLiteral("MARCA"), 214, 166, 100);
    rotulo(c, QStringLiteral("Label14"), QStringLiteral("Peso Líquido"), 322, 150);
    DBE_Peso_Liquido = campo(c, QStringLiteral("DBE_Peso_Liquido"), QStringLiteral("PESO_LIQUIDO"), 322, 166, 90);
    rotulo(c, QStringLiteral("Label15"), QStringLiteral("Peso Bruto"), 420, 150);
    DBE_Peso_Bruto = campo(c, QStringLiteral("DBE_Peso_Bruto"), QStringLiteral("PESO_BRUTO"), 420, 166, 90);
    rotulo(c, QStringLiteral("Label16"), QStringLiteral("Observação Corpo"), 8, 192);
    DBM_Observacoes_Corpo = new ui::DBMemo(this, QStringLiteral("DBM_Observacoes_Corpo"), c);
    DBM_Observacoes_Corpo->SetBounds(8, 208, 600, 50);
    DBM_Observacoes_Corpo->Bind(ds, QStringLiteral("OBSERVACOES_CORPO"));

    c = TS_Transporte;
    rotulo(c, QStringLiteral("Label17"), QStringLiteral("Transportadora"), 8, 8);
    DBE_Transportadora =
        campo(c, QStringLiteral("DBE_Transportadora"), QStringLiteral("SEQUENCIAL_TRANSPORTADORA"), 8, 24, 80);
    DBT_Razao_Social_Transportadora = texto(c, QStringLiteral("DBT_Razao_Social_Transportadora"),
                                            QStringLiteral("RAZAO_SOCIAL_TRANSPORTADORA"), 96, 24, 300);
    rotulo(c, QStringLiteral("Label18"), QStringLiteral("Valor Frete"), 8, 52);
    DBE_Frete = campo(c, QStringLiteral("DBE_Frete"), QStringLiteral("FRETE"), 8, 68, 90);
    rotulo(c, QStringLiteral("Label19"), QStringLiteral("Alíquota Frete"), 106, 52);
    DBE_Aliquota_Frete = campo(c, QStringLiteral("DBE_Aliquota_Frete"), QStringLiteral("ALIQUOTA_FRETE"), 106, 68, 60);
    rotulo(c, QStringLiteral("Label20"), QStringLiteral("%"), 170, 71);
    DBRG_Tipo_Frete = new ui::DBRadioGroup(this, QStringLiteral("DBRG_Tipo_Frete"), c);
    DBRG_Tipo_Frete->SetCaption(QStringLiteral("Tipo Frete"));
    DBRG_Tipo_Frete->SetBounds(8, 100, 160, 60);
    DBRG_Tipo_Frete->SetItems({QStringLiteral("CIF"), QStringLiteral("FOB")});
    DBRG_Tipo_Frete->SetValues({QStringLiteral("C"), QStringLiteral("F")});
    DBRG_Tipo_Frete->Bind(ds, QStringLiteral("TIPO_FRETE"));

    c = TS_Valores;
    rotulo(c, QStringLiteral("Label21"), QStringLiteral("Observações"), 8, 180);
    DBM_Observacoes = new ui::DBMemo(this, QStringLiteral("DBM_Observacoes"), c);
    DBM_Observacoes->SetBounds(8, 196, 600, 60);
    DBM_Observacoes->Bind(ds, QStringLiteral("OBSERVACOES"));

    c = TS_Titulos;
    rotulo(c, QStringLiteral("Label22"), QStringLiteral("Condição Pagamento"), 8, 8);
    Edit3 = new ui::Edit(this, QStringLiteral("Edit3"), c);
    Edit3->SetBounds(8, 24, 60, 21);
    Edit3->SetText(QStringLiteral("0"));

    FirstTabField = DBE_Especie;
}

void TF_Faturamento_Nota_Saida::FormShow(ui::Component& sender) {
    TF_DetailGrid2::FormShow(sender);
    PageControl1->SetActivePage(TS_Itens);
    // The note's payment condition by its code, "0" when it has none.
    const QVariant condicao =
        lista_->Q_Nota_Fiscal.FieldByName(QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO"))->AsVariant();
    if (!condicao.isValid() || condicao.isNull()) {
        Edit3->SetText(QStringLiteral("0"));
    } else {
        Edit3->SetText(BuscaValorCampo(QStringLiteral("VELDA_VEN.CONDICAO_PAGAMENTO"),
                                       QStringLiteral("CODIGO_CONDICAO_PAGAMENTO"),
                                       QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO"), condicao)
                           .toString());
    }
}
