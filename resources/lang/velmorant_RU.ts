<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru">
<context>
    <name>Velmorant</name>
    <message>
        <source>:allocate_now:</source>
        <translation>Зарезервировать место сейчас</translation>
    </message>
    <message>
        <source>:back:</source>
        <translation>На уровень выше</translation>
    </message>
    <message>
        <source>:basic_encrypt:</source>
        <translation>Простое шифрование</translation>
    </message>
    <message>
        <source>:brelk_product:</source>
        <translation>Продукт Velmorant</translation>
    </message>
    <message>
        <source>:cancel:</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>:chat_sett_enter:</source>
        <translation>Отправлять сообщения клавишей Enter</translation>
    </message>
    <message>
        <source>:close_session:</source>
        <translation>Выйти</translation>
    </message>
    <message>
        <source>:configuration:</source>
        <translation>Настройки</translation>
    </message>
    <message>
        <source>:contacts:</source>
        <translation>Контакты</translation>
    </message>
    <message>
        <source>:create:</source>
        <translation>Создать</translation>
    </message>
    <message>
        <source>:creating_unique_file:</source>
        <translation>Создание единого файла</translation>
    </message>
    <message>
        <source>:creating_vu:</source>
        <translation>Создание виртуального диска</translation>
    </message>
    <message>
        <source>:decompressing:</source>
        <translation>Распаковка</translation>
    </message>
    <message>
        <source>:decrypt:</source>
        <translation>Расшифровать</translation>
    </message>
    <message>
        <source>:decrypting:</source>
        <translation>Расшифровка</translation>
    </message>
    <message>
        <source>:delete:</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>:double_encrypt:</source>
        <translation>Двойное шифрование</translation>
    </message>
    <message>
        <source>:dynamic_store:</source>
        <translation>Динамический размер (рекомендуется)</translation>
    </message>
    <message>
        <source>:encrypt:</source>
        <translation>Зашифровать</translation>
    </message>
    <message>
        <source>:encrypting:</source>
        <translation>Шифрование</translation>
    </message>
    <message>
        <source>:error_creating_vu:</source>
        <translation>Не удалось создать виртуальный диск. Проверьте расположение и свободное место.</translation>
    </message>
    <message>
        <source>:error_uv_oversize2:</source>
        <translation>Выберите меньший размер</translation>
    </message>
    <message>
        <source>:error_uv_oversize:</source>
        <translation>Размер диска превысит свободное место на носителе.</translation>
    </message>
    <message>
        <source>:extract:</source>
        <translation>Извлечь</translation>
    </message>
    <message>
        <source>:extracting:</source>
        <translation>Извлечение</translation>
    </message>
    <message>
        <source>:faqs:</source>
        <translation>Частые вопросы</translation>
    </message>
    <message>
        <source>:file_read_error:</source>
        <translation>Ошибка чтения файла. Файл недействителен или повреждён.</translation>
    </message>
    <message>
        <source>:finish:</source>
        <translation>Готово</translation>
    </message>
    <message>
        <source>:general:</source>
        <translation>Общие</translation>
    </message>
    <message>
        <source>:generating_dir_tree:</source>
        <translation>Построение дерева папок</translation>
    </message>
    <message>
        <source>:go_back:</source>
        <translation>Назад</translation>
    </message>
    <message>
        <source>:hint_about_velmorant:</source>
        <translation>О Velmorant</translation>
    </message>
    <message>
        <source>:hint_decrypt_file:</source>
        <translation>Расшифровать файлы</translation>
    </message>
    <message>
        <source>:hint_dynamic_store:</source>
        <translation>Размер диска меняется, место для файлов заранее не резервируется</translation>
    </message>
    <message>
        <source>:hint_encrypt_file:</source>
        <translation>Зашифровать файлы и папки</translation>
    </message>
    <message>
        <source>:hint_insert_files_vu:</source>
        <translation>Добавление файлов на виртуальный диск ...</translation>
    </message>
    <message>
        <source>:hint_static_store:</source>
        <translation>Размер диска фиксирован, место можно зарезервировать при создании</translation>
    </message>
    <message>
        <source>:import_vu:</source>
        <translation>Импортировать существующий диск</translation>
    </message>
    <message>
        <source>:key_quality_good:</source>
        <translation>Надёжность пароля: хорошая</translation>
    </message>
    <message>
        <source>:key_quality_invalid:</source>
        <translation>Надёжность пароля: недопустимая</translation>
    </message>
    <message>
        <source>:key_quality_low:</source>
        <translation>Надёжность пароля: низкая</translation>
    </message>
    <message>
        <source>:key_quality_medium:</source>
        <translation>Надёжность пароля: средняя</translation>
    </message>
    <message>
        <source>:key_quality_very_good:</source>
        <translation>Надёжность пароля: высокая</translation>
    </message>
    <message>
        <source>:key_quality_very_low:</source>
        <translation>Надёжность пароля: очень низкая</translation>
    </message>
    <message>
        <source>:kxvu:</source>
        <translation>Виртуальный диск Velmorant</translation>
    </message>
    <message>
        <source>:language:</source>
        <translation>Язык</translation>
    </message>
    <message>
        <source>:language_change:</source>
        <translation>Смена языка</translation>
    </message>
    <message>
        <source>:language_selection:</source>
        <translation>Выбор языка</translation>
    </message>
    <message>
        <source>:loading:</source>
        <translation>Загрузка...</translation>
    </message>
    <message>
        <source>:location:</source>
        <translation>Расположение</translation>
    </message>
    <message>
        <source>:me:</source>
        <translation>Я</translation>
    </message>
    <message>
        <source>:new_virtual_unit_message:</source>
        <translation>Это мастер создания нового виртуального диска. Он проведёт вас через весь процесс. Виртуальный диск — это зашифрованный физический файл, который служит контейнером для файлов и папок.</translation>
    </message>
    <message>
        <source>:new_virtual_unit_title:</source>
        <translation>Создать новый виртуальный диск</translation>
    </message>
    <message>
        <source>:next:</source>
        <translation>Далее</translation>
    </message>
    <message>
        <source>:no:</source>
        <translation>Нет</translation>
    </message>
    <message>
        <source>:no_encrypt:</source>
        <translation>Без шифрования (не рекомендуется)</translation>
    </message>
    <message>
        <source>:no_vu:</source>
        <translation>Нет открытых виртуальных дисков</translation>
    </message>
    <message>
        <source>:ok:</source>
        <translation>ОК</translation>
    </message>
    <message>
        <source>:open:</source>
        <translation>Открыть</translation>
    </message>
    <message>
        <source>:open_files:</source>
        <translation>Открыть файлы</translation>
    </message>
    <message>
        <source>:open_folders:</source>
        <translation>Открыть папки</translation>
    </message>
    <message>
        <source>:partition_sel:</source>
        <translation>Выбранный раздел</translation>
    </message>
    <message>
        <source>:partition_size:</source>
        <translation>Размер раздела</translation>
    </message>
    <message>
        <source>:password:</source>
        <translation>Пароль</translation>
    </message>
    <message>
        <source>:previous:</source>
        <translation>Назад</translation>
    </message>
    <message>
        <source>:privacy_policy:</source>
        <translation>Политика конфиденциальности</translation>
    </message>
    <message>
        <source>:rem_space:</source>
        <translation>Свободное место</translation>
    </message>
    <message>
        <source>:repeat_password:</source>
        <translation>Повторите пароль</translation>
    </message>
    <message>
        <source>:save_new_unit:</source>
        <translation>Сохранить новый виртуальный диск как ...</translation>
    </message>
    <message>
        <source>:select_folder:</source>
        <translation>Выбор папки</translation>
    </message>
    <message>
        <source>:size:</source>
        <translation>Размер</translation>
    </message>
    <message>
        <source>:static_store:</source>
        <translation>Фиксированный размер</translation>
    </message>
    <message>
        <source>:stegano_extract:</source>
        <translation>Извлечь из картинки</translation>
    </message>
    <message>
        <source>:stegano_hide:</source>
        <translation>Спрятать в картинке</translation>
    </message>
    <message>
        <source>:steganography:</source>
        <translation>Стеганография</translation>
    </message>
    <message>
        <source>:stoping:</source>
        <translation>Остановка операции ...</translation>
    </message>
    <message>
        <source>:support:</source>
        <translation>Поддержка</translation>
    </message>
    <message>
        <source>:unit_name:</source>
        <translation>Имя диска</translation>
    </message>
    <message>
        <source>:unselected_file:</source>
        <translation>Файл не выбран</translation>
    </message>
    <message>
        <source>:uv_locking:</source>
        <translation>Ваш виртуальный диск временно заблокирован. Осталось минут:</translation>
    </message>
    <message>
        <source>:uv_not_this_contact:</source>
        <translation>Выбранный диск не принадлежит этому пользователю.</translation>
    </message>
    <message>
        <source>:verify_connection_msg:</source>
        <translation>Проверьте подключение, чтобы выполнить эту операцию.</translation>
    </message>
    <message>
        <source>:virtual_unit_basics:</source>
        <translation>Имя и размер диска</translation>
    </message>
    <message>
        <source>:virtual_unit_created_successfully:</source>
        <translation>Виртуальный диск успешно создан</translation>
    </message>
    <message>
        <source>:virtual_unit_list:</source>
        <translation>Список виртуальных дисков</translation>
    </message>
    <message>
        <source>:virtual_unit_security:</source>
        <translation>Безопасность виртуального диска</translation>
    </message>
    <message>
        <source>:virtual_unit_security_question:</source>
        <translation>Как зашифровать этот диск?</translation>
    </message>
    <message>
        <source>:virtual_unit_store:</source>
        <translation>Хранилище виртуального диска</translation>
    </message>
    <message>
        <source>:virtual_units:</source>
        <translation>Виртуальные диски</translation>
    </message>
    <message>
        <source>:wants_to_be_your_friend:</source>
        <translation>хочет добавить вас в друзья.</translation>
    </message>
    <message>
        <source>:warn_resolution2:</source>
        <translation>Velmorant попытается запуститься. Но для наилучшего результата </translation>
    </message>
    <message>
        <source>:warn_resolution3:</source>
        <translation>нужно разрешение не меньше 1024x768</translation>
    </message>
    <message>
        <source>:warn_resolution:</source>
        <translation>Разрешение вашего экрана слишком мало для Velmorant.</translation>
    </message>
    <message>
        <source>:warn_uv_unselected_file:</source>
        <translation>Файл не выбран</translation>
    </message>
    <message>
        <source>:writting_msg_cnt:</source>
        <translation>Печатает ...</translation>
    </message>
    <message>
        <source>:wrong_password:</source>
        <translation>Неверный пароль</translation>
    </message>
    <message>
        <source>:yes:</source>
        <translation>Да</translation>
    </message>
</context>
</TS>
