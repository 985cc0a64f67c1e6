<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>Velmorant</name>
    <message>
        <source>:brelk_product:</source>
        <translation>Un producto de Velmorant</translation>
    </message>
    <message>
        <source>:cancel:</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>:chat_sett_enter:</source>
        <translation>Enviar mensajes con Enter</translation>
    </message>
    <message>
        <source>:close_session:</source>
        <translation>Cerrar sesión</translation>
    </message>
    <message>
        <source>:configuration:</source>
        <translation>Configuración</translation>
    </message>
    <message>
        <source>:connection_timeout:</source>
        <translation>Conexión rechazada o tiempo de espera agotado. Verifique su conexión a internet e inténtelo de nuevo</translation>
    </message>
    <message>
        <source>:contacts:</source>
        <translation>Contactos</translation>
    </message>
    <message>
        <source>:creating_unique_file:</source>
        <translation>Creando archivo único</translation>
    </message>
    <message>
        <source>:decompressing:</source>
        <translation>Descomprimiendo</translation>
    </message>
    <message>
        <source>:decrypt:</source>
        <translation>Descifrar</translation>
    </message>
    <message>
        <source>:decrypt_error_dna:</source>
        <translation>El archivo no se puede descifrar. Contenido ilegible o ADN incorrecto</translation>
    </message>
    <message>
        <source>:decrypting:</source>
        <translation>Descifrando</translation>
    </message>
    <message>
        <source>:downloading:</source>
        <translation>Descargando</translation>
    </message>
    <message>
        <source>:encrypt:</source>
        <translation>Cifrar</translation>
    </message>
    <message>
        <source>:encrypting:</source>
        <translation>Cifrando</translation>
    </message>
    <message>
        <source>:faqs:</source>
        <translation>Preguntas frecuentes</translation>
    </message>
    <message>
        <source>:general:</source>
        <translation>General</translation>
    </message>
    <message>
        <source>:generating_dir_tree:</source>
        <translation>Generando árbol de directorios</translation>
    </message>
    <message>
        <source>:hint_about_velmorant:</source>
        <translation>Acerca de Velmorant</translation>
    </message>
    <message>
        <source>:hint_decrypt_file:</source>
        <translation>Descifrar archivos</translation>
    </message>
    <message>
        <source>:hint_encrypt_file:</source>
        <translation>Cifrar archivos y carpetas</translation>
    </message>
    <message>
        <source>:hint_insert_files_vu:</source>
        <translation>Agregando archivos a la unidad virtual ...</translation>
    </message>
    <message>
        <source>:invalid_file_name:</source>
        <translation>El nombre del archivo no es válido.</translation>
    </message>
    <message>
        <source>:language:</source>
        <translation>Idioma</translation>
    </message>
    <message>
        <source>:language_change:</source>
        <translation>Cambio de idioma</translation>
    </message>
    <message>
        <source>:language_selection:</source>
        <translation>Selección de idioma</translation>
    </message>
    <message>
        <source>:loading:</source>
        <translation>Cargando...</translation>
    </message>
    <message>
        <source>:me:</source>
        <translation>Yo</translation>
    </message>
    <message>
        <source>:no:</source>
        <translation>No</translation>
    </message>
    <message>
        <source>:ok:</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>:privacy_policy:</source>
        <translation>Política de privacidad</translation>
    </message>
    <message>
        <source>:save_file_error:</source>
        <translation>No se pudo guardar el archivo en esa carpeta.</translation>
    </message>
    <message>
        <source>:select_folder:</source>
        <translation>Buscar carpeta</translation>
    </message>
    <message>
        <source>:send_file_error:</source>
        <translation>No se pudo enviar el archivo.</translation>
    </message>
    <message>
        <source>:sending:</source>
        <translation>Enviando</translation>
    </message>
    <message>
        <source>:stegano_extract:</source>
        <translation>Extraer de imagen</translation>
    </message>
    <message>
        <source>:stegano_hide:</source>
        <translation>Ocultar en imagen</translation>
    </message>
    <message>
        <source>:steganography:</source>
        <translation>Esteganografía</translation>
    </message>
    <message>
        <source>:support:</source>
        <translation>Soporte</translation>
    </message>
    <message>
        <source>:verify_connection_msg:</source>
        <translation>Verifique su conexión para realizar esta operación.</translation>
    </message>
    <message>
        <source>:virtual_units:</source>
        <translation>Unidades virtuales</translation>
    </message>
    <message>
        <source>:wants_to_be_your_friend:</source>
        <translation>quiere ser tu amigo.</translation>
    </message>
    <message>
        <source>:warn_resolution2:</source>
        <translation>Velmorant intentará ejecutarse. Pero para obtener resultados óptimos, </translation>
    </message>
    <message>
        <source>:warn_resolution3:</source>
        <translation>debe contar con una resolución mínima de 1024x768</translation>
    </message>
    <message>
        <source>:warn_resolution:</source>
        <translation>La resolución de su pantalla es demasiado pequeña para Velmorant.</translation>
    </message>
    <message>
        <source>:writting_msg_cnt:</source>
        <translation>Escribiendo ...</translation>
    </message>
    <message>
        <source>:yes:</source>
        <translation>Sí</translation>
    </message>
</context>
</TS>
