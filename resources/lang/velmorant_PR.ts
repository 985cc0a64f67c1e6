<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt">
<context>
    <name>Velmorant</name>
    <message>
        <source>:brelk_product:</source>
        <translation>Um produto Velmorant</translation>
    </message>
    <message>
        <source>:cancel:</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>:chat_sett_enter:</source>
        <translation>Enviar mensagens com Enter</translation>
    </message>
    <message>
        <source>:close_session:</source>
        <translation>Sair</translation>
    </message>
    <message>
        <source>:configuration:</source>
        <translation>Configuração</translation>
    </message>
    <message>
        <source>:connection_timeout:</source>
        <translation>Conexão recusada ou tempo de espera esgotado. Verifique sua conexão com a internet e tente novamente</translation>
    </message>
    <message>
        <source>:contacts:</source>
        <translation>Contatos</translation>
    </message>
    <message>
        <source>:creating_unique_file:</source>
        <translation>Criando arquivo único</translation>
    </message>
    <message>
        <source>:decompressing:</source>
        <translation>Descompactando</translation>
    </message>
    <message>
        <source>:decrypt:</source>
        <translation>Descriptografar</translation>
    </message>
    <message>
        <source>:decrypt_error_dna:</source>
        <translation>O arquivo não pode ser descriptografado. Conteúdo ilegível ou DNA incorreto</translation>
    </message>
    <message>
        <source>:decrypting:</source>
        <translation>Descriptografando</translation>
    </message>
    <message>
        <source>:downloading:</source>
        <translation>Baixando</translation>
    </message>
    <message>
        <source>:encrypt:</source>
        <translation>Criptografar</translation>
    </message>
    <message>
        <source>:encrypting:</source>
        <translation>Criptografando</translation>
    </message>
    <message>
        <source>:faqs:</source>
        <translation>Perguntas frequentes</translation>
    </message>
    <message>
        <source>:general:</source>
        <translation>Geral</translation>
    </message>
    <message>
        <source>:generating_dir_tree:</source>
        <translation>Gerando árvore de diretórios</translation>
    </message>
    <message>
        <source>:hint_about_velmorant:</source>
        <translation>Sobre o Velmorant</translation>
    </message>
    <message>
        <source>:hint_decrypt_file:</source>
        <translation>Descriptografar arquivos</translation>
    </message>
    <message>
        <source>:hint_encrypt_file:</source>
        <translation>Criptografar arquivos e pastas</translation>
    </message>
    <message>
        <source>:hint_insert_files_vu:</source>
        <translation>Adicionando arquivos à unidade virtual ...</translation>
    </message>
    <message>
        <source>:invalid_file_name:</source>
        <translation>O nome do arquivo não é válido.</translation>
    </message>
    <message>
        <source>:language:</source>
        <translation>Idioma</translation>
    </message>
    <message>
        <source>:language_change:</source>
        <translation>Mudança de idioma</translation>
    </message>
    <message>
        <source>:language_selection:</source>
        <translation>Seleção de idioma</translation>
    </message>
    <message>
        <source>:loading:</source>
        <translation>Carregando...</translation>
    </message>
    <message>
        <source>:me:</source>
        <translation>Eu</translation>
    </message>
    <message>
        <source>:no:</source>
        <translation>Não</translation>
    </message>
    <message>
        <source>:ok:</source>
        <translation>Aceitar</translation>
    </message>
    <message>
        <source>:privacy_policy:</source>
        <translation>Política de privacidade</translation>
    </message>
    <message>
        <source>:save_file_error:</source>
        <translation>Não foi possível salvar o arquivo nessa pasta.</translation>
    </message>
    <message>
        <source>:select_folder:</source>
        <translation>Escolher pasta</translation>
    </message>
    <message>
        <source>:send_file_error:</source>
        <translation>Não foi possível enviar o arquivo.</translation>
    </message>
    <message>
        <source>:sending:</source>
        <translation>Enviando</translation>
    </message>
    <message>
        <source>:stegano_extract:</source>
        <translation>Extrair de imagem</translation>
    </message>
    <message>
        <source>:stegano_hide:</source>
        <translation>Ocultar em imagem</translation>
    </message>
    <message>
        <source>:steganography:</source>
        <translation>Esteganografia</translation>
    </message>
    <message>
        <source>:support:</source>
        <translation>Suporte</translation>
    </message>
    <message>
        <source>:verify_connection_msg:</source>
        <translation>Verifique sua conexão para realizar esta operação.</translation>
    </message>
    <message>
        <source>:virtual_units:</source>
        <translation>Unidades virtuais</translation>
    </message>
    <message>
        <source>:wants_to_be_your_friend:</source>
        <translation>quer ser seu amigo.</translation>
    </message>
    <message>
        <source>:warn_resolution2:</source>
        <translation>O Velmorant tentará ser executado. Mas, para obter os melhores resultados, </translation>
    </message>
    <message>
        <source>:warn_resolution3:</source>
        <translation>é necessária uma resolução mínima de 1024x768</translation>
    </message>
    <message>
        <source>:warn_resolution:</source>
        <translation>A resolução da sua tela é pequena demais para o Velmorant.</translation>
    </message>
    <message>
        <source>:writting_msg_cnt:</source>
        <translation>Digitando ...</translation>
    </message>
    <message>
        <source>:yes:</source>
        <translation>Sim</translation>
    </message>
</context>
</TS>
